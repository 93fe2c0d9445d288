/*
 * Writes a report's journal records onto one or more table sheets, and links report cells to each
 * cell's first record. WriteTransactionSheets sets up each sheet's title, column names, table,
 * widths and page setup, and gives the writer one TransactionRows per sheet. The writer later
 * pulls rows from each of these, and every sheet's rows draw on one shared TransactionStream,
 * whose merge runs forward through the kept runs sheet by sheet. The link functions run once the
 * sheets exist. They switch to each report sheet in turn, put back the writer's current sheet at
 * the end, and count the cells left unlinked when a sheet runs out of room for links.
 */
#include "layout/transactions_sheet.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

#include "platform/text_codec.h"
#include "xlsx/sheet_rows_xml.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

// The spreadsheet's 1-based column numbers, left to right; kAmount, 7, is also the last column of
// every sheet's table.
enum Column : int { kDate = 1, kPeriod, kSite, kAccount, kAccountName, kRecord, kAmount };

// The company file's journal has no memo or reference: the record's ID stands in for one.
const std::vector<std::string>& ColumnNames() {
  static const std::vector<std::string> names{"Date",         "Period", "Site",  "Account",
                                              "Account Name", "Record", "Amount"};
  return names;
}

// A spreadsheet day serial: whole days since the origin below, so the day after it is 1 and the
// day before it is -1; no time of day is ever added.
double SerialOf(Date d) {
  using namespace std::chrono;
  return static_cast<double>((sys_days(d) - sys_days(year(1899) / December / 30)).count());
}

// The records as rows, merged from their runs while a sheet's part is written. The sheets share
// one merge: each takes up where the one before left off, and one written out of turn starts
// the merge again.
class TransactionStream {
 public:
  // `names` is copied into names_, so the texts can be rewritten here without changing the
  // caller's lists.
  TransactionStream(std::shared_ptr<const KeptTransactions> kept, const TransactionNames& names)
      : kept_(std::move(kept)), names_(names) {
    // The texts are written as they are: made safe for the file once here.
    for (auto* texts : {&names_.siteNumbers, &names_.accountNumbers, &names_.accountNames})
      for (std::string& text : *texts)
        if (!IsXmlSafe(text, XmlControls::Keep)) text = XmlSafeText(text, XmlControls::Keep);
  }
  // Records from `first` on; the merge goes back to the start only when it has passed it.
  void seek(size_t first) {
    // A merge that has already given more records than `first` cannot go back, so it is rebuilt
    // from the start. When sheets are written in order, sheet 2 seeks perSheet records, which is
    // exactly what sheet 1 left given, so nothing is rebuilt or skipped.
    if (!merge_ || merge_->given() > first) merge_ = std::make_unique<TransactionMerge>(*kept_);
    // Discards records until `first` have been given or the runs end; ending early is not reported
    // here but by appendRows, which throws when next fails.
    for (Transaction t; merge_->given() < first && merge_->next(t);) {
    }
  }
  // seek must have run first, because merge_ is null until then.
  bool next(Transaction& t) { return merge_->next(t); }
  const TransactionNames& names() const { return names_; }

 private:
  std::shared_ptr<const KeptTransactions> kept_;
  TransactionNames names_;
  std::unique_ptr<TransactionMerge> merge_;
};

struct TransactionStyles {
  std::uint32_t date, amount;
};

// One sheet's rows: records first_ to first_ + count_ - 1 of the merge, placed from firstRow_
// down.
class TransactionRows : public StreamedRows {
 public:
  TransactionRows(std::shared_ptr<TransactionStream> stream, size_t first, size_t count,
                  long long firstRow, TransactionStyles styles)
      : stream_(std::move(stream)),
        first_(first),
        count_(count),
        firstRow_(firstRow),
        styles_(styles) {}
  long long firstRow() const override { return firstRow_; }
  // With no records (count_ 0) this gives firstRow_ - 1, for example 2 for a first row of 3, which
  // is an empty range.
  long long lastRow() const override { return firstRow_ + static_cast<long long>(count_) - 1; }
  int lastColumn() const override { return kAmount; }
  // Called before the writer streams the rows; rewinding the shared stream here is what lets
  // sheets be written in any order.
  void restart() override {
    stream_->seek(first_);
    written_ = 0;
  }
  // Writes whole rows until `out` has grown by at least `bytes` (the last row may run past it) or
  // the sheet is full. It returns true while rows remain, so the caller calls again. For example,
  // count_ 3 with room for two rows per call gives two rows and true, then one row and false.
  bool appendRows(std::string& out, size_t bytes,
                  const std::vector<std::int32_t>& styleOf) override {
    // styleOf maps the writer's style numbers to the numbers the cells carry, so the date and
    // amount styles are looked up once per call; the other cells use 0.
    const std::int32_t date = styleOf[styles_.date], amount = styleOf[styles_.amount];
    const TransactionNames& names = stream_->names();
    const size_t end = out.size() + bytes;
    Transaction t;
    while (out.size() < end && written_ < count_) {
      // The run counts summed in WriteTransactionSheets promise count_ records; a merge that
      // yields fewer cannot fill the rows that lastRow declared.
      if (!stream_->next(t))
        throw std::runtime_error("the drill-down's records ended before their sheet was full");
      const long long row = firstRow_ + static_cast<long long>(written_++);
      OpenRow(out, row);
      AppendNumberCell(out, row, kDate, date, SerialOf(t.date));
      AppendNumberCell(out, row, kPeriod, 0, t.period);
      // t.site and t.account are indexes into the name lists, which hold the texts made safe by
      // the stream's constructor.
      AppendTextCell(out, row, kSite, 0, names.siteNumbers[static_cast<size_t>(t.site)]);
      AppendTextCell(out, row, kAccount, 0, names.accountNumbers[static_cast<size_t>(t.account)]);
      AppendTextCell(out, row, kAccountName, 0, names.accountNames[static_cast<size_t>(t.account)]);
      AppendNumberCell(out, row, kRecord, 0, static_cast<double>(t.record));
      AppendNumberCell(out, row, kAmount, amount, t.amount.toDouble());
      CloseRow(out);
    }
    return written_ < count_;
  }

 private:
  std::shared_ptr<TransactionStream> stream_;
  size_t first_, count_;
  long long firstRow_;
  TransactionStyles styles_;
  size_t written_ = 0;
};

}  // namespace

// Joins the non-empty ones of company name, title and period line with " - ", then adds the fixed
// ending. For example, company "A", an empty title and period "P" give "A - P - Transactions
// behind the actuals"; if all three are empty, the ending stands alone.
std::string TransactionsTitle(const SectionLayout& layout) {
  std::string title;
  for (const std::string* part : {&layout.companyName, &layout.title, &layout.periodLine})
    if (!part->empty()) title.append(title.empty() ? "" : " - ").append(*part);
  return title.append(title.empty() ? "" : " - ").append("Transactions behind the actuals");
}

int WriteTransactionSheets(WorkbookWriter& w, std::shared_ptr<const KeptTransactions> kept,
                           const TransactionNames& names, const TransactionSheetLook& look,
                           long long rowsPerSheet) {
  // Both styles are registered once and shared by all sheets; their numbers go with each sheet's
  // rows so the writer can resolve them.
  CellStyle dateStyle, amountStyle;
  dateStyle.numberFormat = look.order == DateOrder::DayFirst ? "dd/mm/yyyy" : "mm/dd/yyyy";
  amountStyle.numberFormat = kTransactionAmountFormat;
  const TransactionStyles styles{w.styleNumber(dateStyle), w.styleNumber(amountStyle)};
  // total is the record count over every run.
  size_t total = 0;
  for (const TransactionRun& run : kept->runs) total += run.count;
  constexpr int kHead = kTransactionHeadRows;
  const int sheets = TransactionSheetCount(total, rowsPerSheet, kHead);
  // Records per sheet after the head rows: 1048576 rows leave 1048574.
  const auto perSheet = static_cast<size_t>(rowsPerSheet - kHead);
  // One stream serves all sheets, so sheet s continues the merge where sheet s-1 stopped.
  auto stream = std::make_shared<TransactionStream>(std::move(kept), names);
  // The number the first added sheet will carry, returned so that links can address sheets
  // relative to it.
  const int first = w.sheetCount() + 1;
  for (int s = 0; s < sheets; ++s) {
    // The first sheet takes the bare name and later ones a space and their 1-based number. The
    // table name joins the suffix without the space (Transactions2), because table names take no
    // spaces.
    const std::string suffix = s == 0 ? "" : std::to_string(s + 1);
    w.addSheet(s == 0 ? std::string(kTransactionsSheetName)
                      : std::string(kTransactionsSheetName) + " " + suffix);
    // These sheets are left out of the program's own printing.
    w.setPrinted(false);
    w.setText(1, kDate, look.title);
    w.setBold(1, kDate);
    w.setSize(1, kDate, 12);
    const auto& columns = ColumnNames();
    for (size_t c = 0; c < columns.size(); ++c) {
      w.setText(kHead, static_cast<int>(c) + 1, columns[c]);
      w.setBold(kHead, static_cast<int>(c) + 1);
    }
    const size_t from = static_cast<size_t>(s) * perSheet;
    // The inner min keeps the unsigned subtraction from wrapping. With total 5 and perSheet 3,
    // sheet 1 gets 3 records, sheet 2 gets 2, and a third would start at 6 and get 0.
    const size_t count = std::min(total - std::min(total, from), perSheet);
    // Rows start under the head rows, at kHead + 1; the style numbers passed here are the ones
    // appendRows looks up through styleOf.
    w.streamRows(std::make_shared<TransactionRows>(stream, from, count, kHead + 1, styles),
                 {styles.date, styles.amount});
    const long long row = kHead + static_cast<long long>(count);
    // A table needs a row under its names, even an empty one.
    w.addTable({std::string(kTransactionsSheetName) + suffix, kHead, std::max(row, kHead + 1LL),
                kDate, columns});
    for (const auto& [column, width] : {std::pair{kDate, 11.0},
                                        {kPeriod, 8.0},
                                        {kSite, 9.0},
                                        {kAccount, 10.0},
                                        {kAccountName, 32.0},
                                        {kRecord, 10.0},
                                        {kAmount, 14.0}})
      w.setColumnWidth(column, width);
    PageSetup page;
    // Rows 1 to kHead, the title and the column names, are repeated at the top of each printed
    // page; each page is landscape and one page wide.
    page.freezeRow = kHead + 1;
    page.landscape = true;
    page.paper = look.paper;
    page.fitPagesWide = 1;
    page.repeatFirstRow = 1;
    page.repeatLastRow = kHead;
    page.footer = "&CPage &P of &N";
    w.setPageSetup(page);
  }
  return first;
}

// Wraps the sorted records as one held run, copied, with its order built from `names`, and writes
// it as kept runs are written.
int WriteTransactionSheets(WorkbookWriter& w, const std::vector<Transaction>& sorted,
                           const TransactionNames& names, const TransactionSheetLook& look,
                           long long rowsPerSheet) {
  auto kept = std::make_shared<KeptTransactions>();
  kept->order = TransactionOrder(names);
  TransactionRun run;
  run.count = sorted.size();
  run.held = sorted;
  kept->runs.push_back(std::move(run));
  return WriteTransactionSheets(w, std::move(kept), names, look, rowsPerSheet);
}

namespace {

// Links one cell of the current sheet to the record of a transactions sheet, unless the sheet
// already holds as many links as it may (counted as left without one).
bool LinkToTransaction(WorkbookWriter& w, int sheet, int row, int column, long long record,
                       int firstSheet, long long rowsPerSheet, int mostLinks) {
  // The limit reads the link count of `sheet` while addLink writes to the selected sheet; both
  // callers select `sheet` first, so these are the same sheet.
  if (static_cast<long long>(w.sheet(sheet).links.size()) >= mostLinks) return false;
  // Maps the record's position among all records to a sheet offset from firstSheet and a row on
  // that sheet; the link lands in the record's Date column.
  const TransactionPlace to = PlaceOfTransaction(record, rowsPerSheet, kTransactionHeadRows);
  w.addLink(row, column, firstSheet + to.sheet, to.row, kDate);
  return true;
}

}  // namespace

long long LinkLinesToTransactions(WorkbookWriter& w, const std::vector<SectionPlace>& places,
                                  const FirstTransactions& first, bool consolidated, int firstSheet,
                                  long long rowsPerSheet, int mostLinks) {
  // Each place's sheet is selected in turn, and the caller's selection is put back at the end.
  const int current = w.currentSheet();
  long long unlinked = 0;
  for (const SectionPlace& place : places) {
    w.selectSheet(place.sheet);
    for (const auto& line : place.detailLines) {
      // Period 0 in the key stands for the account's first record of any period; a consolidated
      // report leaves the site empty, so every site's line for an account points to the same
      // record.
      const auto found =
          first.find({consolidated ? std::string() : place.jobNumber, line.accountNumber, 0});
      if (found == first.end()) continue;
      // Column 1 of the line holds the account number. Only linked cells turn blue and underlined,
      // so a line left unlinked for lack of room looks like a line without records.
      if (!LinkToTransaction(w, place.sheet, line.row, 1, found->second, firstSheet, rowsPerSheet,
                             mostLinks)) {
        ++unlinked;
        continue;
      }
      w.setColor(line.row, 1, kColorBlue);
      w.setUnderline(line.row, 1);
    }
  }
  w.selectSheet(current);
  return unlinked;
}

long long LinkFiguresToTransactions(WorkbookWriter& w, const std::vector<SectionPlace>& places,
                                    const SectionLayout& layout, const FirstTransactions& first,
                                    bool consolidated, int firstSheet, long long rowsPerSheet,
                                    int mostLinks) {
  const int current = w.currentSheet();
  long long unlinked = 0;
  for (const SectionPlace& place : places) {
    w.selectSheet(place.sheet);
    const std::string site = consolidated ? std::string() : place.jobNumber;
    for (const auto& line : place.detailLines)
      for (size_t k = 0; k < layout.linkedPeriods.size() && k < layout.valueColumns.size(); ++k) {
        const int period = layout.linkedPeriods[k], column = layout.valueColumns[k];
        // A negative period or a column below 1 marks a value column that takes no link.
        if (period < 0 || column <= 0) continue;
        const auto found = first.find({site, line.accountNumber, period});
        if (found == first.end()) continue;
        // These links share the per-sheet limit with the line links added before them, so figures
        // are the first to go without; they get no colour or underline.
        if (!LinkToTransaction(w, place.sheet, line.row, column, found->second, firstSheet,
                               rowsPerSheet, mostLinks))
          ++unlinked;
      }
  }
  w.selectSheet(current);
  return unlinked;
}

// The text always names kMostLinksPerSheet, whatever mostLinks the linking was given.
std::string UnlinkedFiguresText(long long figures) {
  return std::to_string(figures) + " figures have no link to their transactions: a sheet " +
         "holds at most " + std::to_string(kMostLinksPerSheet) +
         " links. Report fewer sites on a sheet (new pages) to link every figure.";
}

// Like UnlinkedFiguresText, this states kMostLinksPerSheet, not the limit actually passed.
std::string UnlinkedLinesText(long long lines) {
  return std::to_string(lines) + " account lines have no link to their transactions: a sheet " +
         "holds at most " + std::to_string(kMostLinksPerSheet) +
         " links. Report fewer sites on a sheet (new pages) to link every line.";
}

}  // namespace tallis
