/*
 * Reads the company's description from the first row of the data-file information query. It
 * returns an empty optional when there is no row and passes on a query failure.
 */
#include "data/company_info.h"

#include "data/query.h"

namespace tallis {

Result<std::optional<CompanyDescription>> ReadCompanyDescription(Connection* connection) {
  auto records = QueryRecords(connection, kDataFileInformationSql);
  if (!records) return records.failure();
  const RecordSet& r = **records;
  if (r.eof()) return std::optional<CompanyDescription>();
  CompanyDescription d;
  d.companyName = r.asText(r.field("CompanyName"));
  d.currentYear = static_cast<std::int16_t>(r.asInteger(r.field("CurrentFinancialYear")));
  // The first month follows the year's last month, with 12 wrapping to 1. For example, a last
  // month of 6 gives 7.
  const auto first = r.asInteger(r.field("LastMonthInFinancialYear")) + 1;
  d.firstMonth = static_cast<std::int16_t>(first > 12 ? 1 : first);
  d.version = r.asText(r.field("DataBaseVersion"));
  d.country = r.asText(r.field("DataFileCountry"));
  return std::optional<CompanyDescription>(std::move(d));
}

}  // namespace tallis
