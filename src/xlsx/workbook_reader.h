#pragma once
// Reading workbooks (.xlsx and .xls) sheet by sheet, row by row, every cell as text the way the
// original's spreadsheet turned values into text.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"

namespace tallis {

// Called for each row that holds something, in row order: the row number (from 1) and the texts
// of columns 1..maxColumns ("" for empty cells). Return false to stop reading the sheet.
using RowVisitor = std::function<bool(long long row, const std::vector<std::string>& cells)>;

// The last row and column that hold something, of the part of a sheet that was read.
struct SheetExtent {
  long long lastRow = 0;
  int lastColumn = 0;
};

class WorkbookReader {
 public:
  virtual ~WorkbookReader() = default;
  virtual int sheetCount() const = 0;
  virtual std::string sheetName(int number) const = 0;  // from 1
  // Streams one sheet; a Failure, in the reader's words, when the sheet cannot be read (or the
  // visitor threw).
  virtual Result<SheetExtent> readSheet(int number, int maxColumns, const RowVisitor& visit) = 0;
  // While a row is visited: true when its cell in the column (from 1) holds a formula whose
  // value the workbook does not give; its text is then empty.
  virtual bool valueUnknown(int /*column*/) const { return false; }
};

// No part of a workbook may inflate beyond this, whatever its header claims; all parts read from
// one workbook together, beyond four times this.
inline constexpr unsigned long long kMaxWorkbookPartBytes = 256ull << 20;

// What an .xlsx may hold before it is refused: far beyond any budget or period workbook, they keep
// a hostile file from costing gigabytes. A test sets them small.
struct WorkbookLimits {
  unsigned long long partBytes = kMaxWorkbookPartBytes;
  size_t sharedTexts = 1'000'000;
  size_t sheets = 1'000;
  size_t styles = 200'000;  // cell styles, and number formats
};

// Opens .xlsx or .xls by its content, whatever the name says; only a regular file is opened (a
// pipe or device never blocks the reader). A Failure, in the reader's words, when it cannot.
Result<std::unique_ptr<WorkbookReader>> OpenWorkbook(const std::filesystem::path& path,
                                                     const WorkbookLimits& limits = {});

struct ChildTask;
// The reading of an .xls workbook, done in a guarded child: main() hands it to the program's child
// mode (RunAsChildWhenAsked).
const ChildTask& XlsReadTask();

// Cell texts as the reports read them.
std::string NumberText(double value);                      // 1500, 0.5, -12.25
std::string SerialDateText(double serial, bool date1904);  // dd/mm/yyyy
std::string DayFirstFromIso(const std::string& iso);       // "2026-05-01..." to 01/05/2026
bool IsDateFormat(int numFmtId, const std::string& formatCode);

}  // namespace tallis
