/*
 * Builds a sample company data file in SQLite: a chart of accounts, a tree of region and site
 * jobs, a journal of postings per site, yearly budgets per active site, and two users.
 * WriteSampleCompany writes everything into a temporary file beside the target and replaces the
 * target only after WriteAll has committed. On any failure the temporary file is removed and a
 * Failure is returned. WriteAll runs the schema and then inserts every row inside one transaction.
 * The journal either follows each trading account's Pattern day by day, or, when `size.records` is
 * positive, spreads exactly that many postings evenly over the days.
 */
#include "sample/sample_company.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/company_schema.h"
#include "data/record_set.h"
#include "platform/files.h"

namespace tallis {
namespace {

using namespace std::chrono;

// The password of the sample's restricted user "Kitchen" is "Kitchen27".
constexpr const char* kKitchenHash =
    "$argon2id$v=19$m=65536,t=2,p=1$8YNOeD8aW9dulIg4NbPOmg$pqv4l42J+lr4ttIU0UES3NOTe9xKglM7+VMwl"
    "owWECc";

// A chart row. A parent of 0 marks a top-level account; its parent column stays unbound and is
// stored as NULL.
struct Account {
  int id;
  int parent;
  const char* number;
  const char* name;
  const char* type;
  int level;
};

// How a posting account trades: which days, how much, and with which sign.
enum class Pattern { None, DailySales, DailySmall, Weekly, Fortnightly, Monthly };
// A posting's amount is drawn from low..high cents and then scaled by the site's size percent.
struct Trading {
  const char* number;
  Pattern pattern;
  int low;           // cents
  int high;          // cents
  int annualBudget;  // whole dollars per site
};

// IDs run 1 to 36 in order, and AccountID looks numbers up in this table.
const std::vector<Account>& Accounts() {
  static const std::vector<Account> accounts = {
      {1, 0, "1-0000", "Assets", "Asset", 1},
      {2, 1, "1-1100", "Cheque Account", "Bank", 2},
      {3, 1, "1-1200", "Trade Debtors", "AccountReceivable", 2},
      {4, 0, "2-0000", "Liabilities", "Liability", 1},
      {5, 4, "2-1200", "GST Collected", "OtherLiability", 2},
      {6, 0, "3-0000", "Equity", "Equity", 1},
      {7, 6, "3-8000", "Retained Earnings", "Equity", 2},
      {8, 0, "4-0000", "Income", "Income", 1},
      {9, 8, "4-1100", "Food Sales", "Income", 2},
      {10, 8, "4-1200", "Beverage Sales", "Income", 2},
      {11, 8, "4-1300", "Catering Sales", "Income", 2},
      {12, 8, "4-1900", "Free Issue Sales", "Income", 2},
      {13, 0, "5-0000", "Cost Of Sales", "CostOfSales", 1},
      {14, 13, "5-0500", "Freight Inwards", "CostOfSales", 2},
      {15, 13, "5-1100", "Food Purchases", "CostOfSales", 2},
      {16, 13, "5-1200", "Beverage Purchases", "CostOfSales", 2},
      {17, 13, "5-1900", "Free Issue Purchases", "CostOfSales", 2},
      {18, 13, "5-2100", "Wages", "CostOfSales", 2},
      {19, 13, "5-2200", "Holiday Pay", "CostOfSales", 2},
      {20, 13, "5-2300", "KiwiSaver Contributions", "CostOfSales", 2},
      {21, 13, "5-3100", "Packaging", "CostOfSales", 2},
      {22, 13, "5-3200", "Cleaning Supplies", "CostOfSales", 2},
      {23, 0, "6-0000", "Expenses", "Expense", 1},
      {24, 23, "6-1100", "Rent", "Expense", 2},
      {25, 23, "6-1200", "Electricity", "Expense", 2},
      {26, 23, "6-1300", "Repairs & Maintenance", "Expense", 2},
      {27, 23, "6-1400", "Franchise Service Fee", "Expense", 2},
      {28, 23, "6-1500", "Advertising", "Expense", 2},
      {29, 23, "6-1600", "Telephone & Internet", "Expense", 2},
      {30, 0, "7-1000", "Suspense", "Other", 1},
      {31, 0, "8-0000", "Other Income", "OtherIncome", 1},
      {32, 31, "8-1000", "Interest Received", "OtherIncome", 2},
      {33, 31, "8-2000", "Supplier Rebates", "OtherIncome", 2},
      {34, 0, "9-0000", "Other Expenses", "OtherExpense", 1},
      {35, 34, "9-1000", "Depreciation", "OtherExpense", 2},
      {36, 34, "9-2000", "Bank Fees", "OtherExpense", 2},
  };
  return accounts;
}

// Every number here must also be in Accounts, or AccountID posts it to account 0.
const std::vector<Trading>& TradingAccounts() {
  // Income is stored negative, as the accounting program posts it.
  static const std::vector<Trading> trading = {
      {"4-1100", Pattern::DailySales, 90000, 260000, 560000},
      {"4-1200", Pattern::DailySales, 20000, 70000, 150000},
      {"4-1300", Pattern::Weekly, 30000, 250000, 70000},
      {"5-0500", Pattern::Monthly, 5000, 20000, 1500},
      {"5-1100", Pattern::Weekly, 280000, 520000, 200000},
      {"5-1200", Pattern::Weekly, 60000, 140000, 45000},
      {"5-2100", Pattern::Fortnightly, 650000, 900000, 190000},
      {"5-2200", Pattern::Monthly, 40000, 120000, 9000},
      {"5-2300", Pattern::Fortnightly, 18000, 28000, 5500},
      {"5-3100", Pattern::Weekly, 8000, 30000, 9000},
      {"5-3200", Pattern::Monthly, 10000, 40000, 3000},
      {"6-1100", Pattern::Monthly, 450000, 450000, 54000},
      {"6-1200", Pattern::Monthly, 60000, 140000, 11000},
      {"6-1300", Pattern::Monthly, 0, 90000, 5000},
      {"6-1400", Pattern::Monthly, 180000, 260000, 26000},
      {"6-1500", Pattern::Monthly, 10000, 60000, 3500},
      {"6-1600", Pattern::Monthly, 12000, 16000, 1700},
      {"7-1000", Pattern::None, 0, 0, 0},
      {"8-1000", Pattern::Monthly, 500, 3000, 200},
      {"8-2000", Pattern::Monthly, 5000, 30000, 1500},
      {"9-1000", Pattern::Monthly, 80000, 80000, 9600},
      {"9-2000", Pattern::Monthly, 3000, 9000, 700},
  };
  return trading;
}

// Linear search; returns 0 when the number is not in the chart.
int AccountID(const char* number) {
  for (const auto& a : Accounts())
    if (std::string(a.number) == number) return a.id;
  return 0;
}

// Accounts beginning with 4 or 8 are income and get posted negative.
bool IsIncome(const char* number) {
  return number[0] == '4' || number[0] == '8';
}

// A small deterministic generator: the same file on every run.
struct SplitMix {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Inclusive on both ends: between(500, 3000) can return any of 2501 values. When high ≤ low it
  // returns low, so a fixed amount such as the rent's 450000 never varies.
  int between(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
};

struct JobRow {
  int id;
  int parent;
  std::string number;
  std::string name;
  std::string header;
  std::string inactive;
  int level;
  std::string start;  // empty: null
  std::string manager;
};

// Two region headers (IDs 1 and 2) come first, then the sites alternating north and south, then
// one closed site at the end.
std::vector<JobRow> Jobs(int sites) {
  static const char* kNorth[] = {"Albany",   "Takapuna", "Newmarket", "Ponsonby", "Manukau",
                                 "Hamilton", "Tauranga", "Rotorua",   "Napier",   "Wellington"};
  static const char* kSouth[] = {"Nelson", "Blenheim", "Riccarton",  "Sydenham", "Timaru",
                                 "Oamaru", "Dunedin",  "Queenstown", "Wanaka",   "Invercargill"};
  static const char* kManagers[] = {"A. Ngata", "B. Walker", "C. Singh", "D. Tui", "E. Brown"};
  std::vector<JobRow> jobs;
  jobs.push_back({1, 0, "NTH", "North Island Sites", "Y", "N", 1, "2019-04-01", ""});
  jobs.push_back({2, 0, "STH", "South Island Sites", "Y", "N", 1, "2019-04-01", ""});
  int id = 10;
  for (int i = 0; i < sites; ++i) {
    bool north = i % 2 == 0;
    int k = i / 2;
    std::string place = north ? kNorth[k % 10] : kSouth[k % 10];
    // Place names repeat after ten per island, with a round number appended: k = 10 gives the
    // first north name plus " 2".
    if (k >= 10) place.append(" ").append(std::to_string(k / 10 + 1));
    char number[16];
    // Site i = 3 is southern with k = 1, giving "S102".
    std::snprintf(number, sizeof number, "%c%03d", north ? 'N' : 'S', 101 + k);
    // The year digits run 19..24 and the month 1..9, so the fixed "-0" always gives a two-digit
    // month. Site 7 gets an empty start, which BindText stores as NULL.
    std::string start =
        i == 7 ? "" : "20" + std::to_string(19 + i % 6) + "-0" + std::to_string(1 + i % 9) + "-01";
    jobs.push_back(
        {id, north ? 1 : 2, number, place + " Cafe", "N", "N", 2, start, kManagers[i % 5]});
    // Site IDs skip one after every third site: i = 0, 1, 2, 3 get 10, 12, 13, 14, and i = 4 gets
    // 16.
    id += 1 + (i % 3 == 0 ? 1 : 0);  // gaps, as real files have
  }
  // The only inactive row is appended last. That keeps each active site's position the same in
  // WriteJournal and WriteBudgets, so both give it the same size scale.
  jobs.push_back({id, 2, "S199", "Mosgiel Cafe (closed)", "N", "Y", 2, "2018-06-01", "F. Moore"});
  return jobs;
}

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

class Writer {
 public:
  explicit Writer(sqlite3* db) : db_(db) {}
  // The message is copied into `what` before sqlite3_free releases it.
  void exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string what = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error(what);
    }
  }
  Stmt prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    return Stmt(s);
  }
  // Anything other than SQLITE_DONE throws. Clearing the bindings makes a parameter left unbound
  // on the next row NULL rather than the previous row's value.
  void step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

 private:
  sqlite3* db_;
};

// An empty string is stored as NULL. SQLITE_TRANSIENT makes SQLite copy the text before `t` goes
// away.
void BindText(sqlite3_stmt* s, int i, const std::string& t) {
  if (t.empty())
    sqlite3_bind_null(s, i);
  else
    sqlite3_bind_text(s, i, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// Amounts are stored as numbers with two decimals.
void BindCents(sqlite3_stmt* s, int i, long long cents) {
  // 4550 cents is stored as 45.5.
  sqlite3_bind_double(s, i, static_cast<double>(cents) / 100.0);
}

struct Posting {
  std::string date;
  int account;
  int job;
  long long cents;
};

void WriteJournal(Writer& w, const std::vector<JobRow>& jobs, const SampleSize& size) {
  auto insert = w.prepare(
      "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount) "
      "VALUES (?, ?, ?, ?)");
  SplitMix random{20270331};
  // Every non-header row counts as a site, including the closed one.
  std::vector<const JobRow*> sites;
  for (const auto& j : jobs)
    if (j.header == "N") sites.push_back(&j);

  auto post = [&](const std::string& date, const char* number, int job, long long cents) {
    sqlite3_bind_text(insert.get(), 1, date.c_str(), 10, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert.get(), 2, AccountID(number));
    sqlite3_bind_int(insert.get(), 3, job);
    BindCents(insert.get(), 4, cents);
    w.step(insert.get());
  };

  const sys_days first = sys_days(year(2025) / April / 1);
  const sys_days last = sys_days(year(2026) / November / 30);

  // Benchmark mode: exactly `size.records` postings, then return without the patterned journal.
  if (size.records > 0) {
    // Scaled data for benchmarks: postings spread evenly over the days, sites and accounts.
    const auto days = (last - first).count() + 1;
    const auto& trading = TradingAccounts();
    for (long long n = 0; n < size.records; ++n) {
      // n·days/records spreads the postings evenly: with twice as many records as days, each day
      // gets two.
      sys_days day = first + std::chrono::days(n * days / size.records);
      const auto& t = trading[static_cast<size_t>(random.next() % (trading.size() - 1))];
      const JobRow* site = sites[static_cast<size_t>(random.next() % sites.size())];
      // An equal low and high is widened by 100 cents so the draw varies. Dividing by 10 keeps
      // benchmark amounts at a tenth of the range.
      long long cents = random.between(t.low, t.high == t.low ? t.low + 100 : t.high) / 10;
      post(IsoDateText(year_month_day(day)), t.number, site->id,
           IsIncome(t.number) ? -cents : cents);
    }
    return;
  }

  int dayIndex = 0;
  // `dayIndex` is 0 on the first day. The fortnightly pattern and the occasional extra postings
  // both count from it.
  for (sys_days day = first; day <= last; day += std::chrono::days(1), ++dayIndex) {
    const year_month_day ymd(day);
    const std::string date = IsoDateText(ymd);
    const weekday wd(day);
    // A day is a month end when the next day is the first of a month.
    const bool monthEnd = year_month_day(day + std::chrono::days(1)).day() == std::chrono::day(1);
    for (size_t s = 0; s < sites.size(); ++s) {
      const JobRow& site = *sites[s];
      // Sites cycle through 80, 90, 100, 110 and 120 percent.
      const int scale = 80 + static_cast<int>(s % 5) * 10;  // percent: sites differ in size
      for (const auto& t : TradingAccounts()) {
        bool today = false;
        switch (t.pattern) {
          case Pattern::None:
            break;
          case Pattern::DailySales:
          case Pattern::DailySmall:
            today = true;
            break;
          case Pattern::Weekly:
            today = wd == Monday;
            break;
          case Pattern::Fortnightly:
            // Only Thursdays in weeks 0, 2, 4, ..., counted from the first day.
            today = wd == Thursday && (dayIndex / 7) % 2 == 0;
            break;
          case Pattern::Monthly:
            today = monthEnd;
            break;
        }
        if (!today) continue;
        // A draw of 200000 at 90 percent gives 180000 cents.
        long long cents = static_cast<long long>(random.between(t.low, t.high)) * scale / 100;
        // Saturday daily sales rise by 30 percent: 100000 becomes 130000.
        if (wd == Saturday && t.pattern == Pattern::DailySales) cents = cents * 13 / 10;
        post(date, t.number, site.id, IsIncome(t.number) ? -cents : cents);
      }
      // Now and then a refund reverses part of a day's sales, and a zero posting slips in.
      if ((dayIndex + static_cast<int>(s)) % 97 == 0) post(date, "4-1100", site.id, 4550);
      // Adding the site index to the day shifts each site's extra postings to different days. The
      // positive 4-1100 amount above reduces that site's negative sales.
      if ((dayIndex + static_cast<int>(s)) % 211 == 0) post(date, "6-1300", site.id, 0);
      if ((dayIndex + static_cast<int>(s)) % 173 == 0) post(date, "7-1000", site.id, 1200);
      if ((dayIndex + static_cast<int>(s)) % 131 == 0) post(date, "5-0500", site.id, 2500);
    }
  }
}

// Only active sites get budgets, and an account with a zero annual budget gets no row.
void WriteBudgets(Writer& w, const std::vector<JobRow>& jobs) {
  auto insert = w.prepare("INSERT INTO JobBudgets (JobID, AccountID, Amount) VALUES (?, ?, ?)");
  size_t s = 0;
  for (const auto& job : jobs) {
    if (job.header != "N" || job.inactive == "Y") continue;
    const int scale = 80 + static_cast<int>(s++ % 5) * 10;
    for (const auto& t : TradingAccounts()) {
      if (t.annualBudget == 0) continue;
      sqlite3_bind_int(insert.get(), 1, job.id);
      sqlite3_bind_int(insert.get(), 2, AccountID(t.number));
      // Whole dollars times a percent gives cents: 560000 at 80 percent is 44800000 cents, stored
      // as 448000.
      BindCents(insert.get(), 3, static_cast<long long>(t.annualBudget) * scale);
      w.step(insert.get());
    }
  }
}

void WriteAll(sqlite3* db, const SampleSize& size) {
  Writer w(db);
  // The file is written with no rollback journal and no syncing. A failed write removes the
  // temporary file anyway.
  w.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=4096;");
  w.exec(kCompanySchema);
  // If an insert throws, COMMIT is never reached and WriteSampleCompany removes the file.
  w.exec("BEGIN");
  w.exec(
      "INSERT INTO DataFileInformation VALUES ('Orvik Services NZ Ltd', 2027, 3, '09 555 0100', "
      "'09 555 0101', '12 Quay Street, Auckland', 'N', '27.0', 'New Zealand')");

  // The seventh column is always 0.
  auto account = w.prepare("INSERT INTO Accounts VALUES (?, ?, ?, ?, ?, ?, 0)");
  for (const auto& a : Accounts()) {
    sqlite3_bind_int(account.get(), 1, a.id);
    if (a.parent) sqlite3_bind_int(account.get(), 2, a.parent);
    BindText(account.get(), 3, a.number);
    BindText(account.get(), 4, a.name);
    BindText(account.get(), 5, a.type);
    sqlite3_bind_int(account.get(), 6, a.level);
    w.step(account.get());
  }

  // Twenty sites when `size.jobs` is not positive.
  const auto jobs = Jobs(size.jobs > 0 ? size.jobs : 20);
  auto job = w.prepare("INSERT INTO Jobs VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const auto& j : jobs) {
    sqlite3_bind_int(job.get(), 1, j.id);
    if (j.parent) sqlite3_bind_int(job.get(), 2, j.parent);
    BindText(job.get(), 3, j.number);
    BindText(job.get(), 4, j.name);
    // Header rows are labelled as regions, all other rows as franchise sites.
    BindText(job.get(), 5, j.header == "Y" ? "Region" : "Franchise site");
    BindText(job.get(), 6, j.header);
    BindText(job.get(), 7, j.inactive);
    sqlite3_bind_int(job.get(), 8, j.level);
    BindText(job.get(), 9, j.start);
    BindText(job.get(), 10, j.manager);
    w.step(job.get());
  }

  WriteJournal(w, jobs, size);
  WriteBudgets(w, jobs);

  const std::string users =
      "INSERT INTO Users VALUES ('Administrator', '', '');"
      "INSERT INTO Users VALUES ('Kitchen', '" +
      std::string(kKitchenHash) + "', 'JobBudgets');";
  w.exec(users.c_str());
  w.exec("COMMIT");
}

}  // namespace

Status WriteSampleCompany(const std::filesystem::path& path, const SampleSize& size) {
  std::error_code ec;
  // An error here is ignored; if the directory is missing, creating the temporary file or
  // replacing the target reports the failure.
  if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path(), ec);
  auto temp = CreateTemporaryBeside(path);
  if (!temp) return temp.failure();
  sqlite3* raw = nullptr;
  // Opened without SQLITE_OPEN_CREATE, so the temporary file must already exist.
  int rc = sqlite3_open_v2(Utf8OfPath(*temp).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // The handle is wrapped before `rc` is checked, because SQLite can return a handle even when
  // opening fails, and that handle still has to be closed.
  Db db(raw);
  if (rc != SQLITE_OK) {
    std::filesystem::remove(*temp, ec);
    return Failure(sqlite3_errstr(rc));
  }
  try {
    WriteAll(db.get(), size);
  } catch (const std::exception& e) {
    // The connection is closed before the file is removed or moved.
    db.reset();
    std::filesystem::remove(*temp, ec);
    return Failure(e.what());
  }
  db.reset();
  // The target changes only here, after the data has been committed and the connection closed.
  return ReplaceFile(*temp, path);
}

}  // namespace tallis
