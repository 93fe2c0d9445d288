/*
 * Holds the SQL that creates a company file's six tables and its one index for the built-in
 * engine.
 */
#pragma once
// The tables of a company file kept by the built-in engine.

namespace tallis {

// The DataFileInformation columns are the ones kDataFileInformationSql selects. UserID compares
// without case, DeniedTables holds a comma-separated list of tables the user may not read, and
// JobJournalRecords is indexed by TransactionDate.
inline constexpr const char* kCompanySchema = R"(
CREATE TABLE DataFileInformation (CompanyName TEXT, CurrentFinancialYear INTEGER,
  LastMonthInFinancialYear INTEGER, Phone TEXT, FaxNumber TEXT, Address TEXT,
  UseMultipleCurrencies TEXT, DataBaseVersion TEXT, DataFileCountry TEXT);
CREATE TABLE Accounts (AccountID INTEGER PRIMARY KEY, ParentAccountID INTEGER,
  AccountNumber TEXT NOT NULL, AccountName TEXT, AccountTypeID TEXT, AccountLevel INTEGER,
  CurrencyExchangeAccountID INTEGER);
CREATE TABLE Jobs (JobID INTEGER PRIMARY KEY, ParentJobID INTEGER, JobNumber TEXT NOT NULL,
  JobName TEXT, JobDescription TEXT, IsHeader TEXT, IsInactive TEXT, JobLevel INTEGER,
  StartDate DATE, Manager TEXT);
CREATE TABLE JobJournalRecords (JobJournalRecordID INTEGER PRIMARY KEY,
  TransactionDate DATE NOT NULL, AccountID INTEGER, JobID INTEGER, TaxExclusiveAmount DECIMAL);
CREATE INDEX JobJournalRecordsByDate ON JobJournalRecords (TransactionDate);
CREATE TABLE JobBudgets (JobID INTEGER, AccountID INTEGER, Amount DECIMAL);
CREATE TABLE Users (UserID TEXT PRIMARY KEY COLLATE NOCASE, PasswordHash TEXT, DeniedTables TEXT);
)";

}  // namespace tallis
