// .xls workbooks are parsed by FreeXL in a guarded child process: FreeXL is C code reading
// untrusted bytes, and one crafted file made it read outside its buffers. The child gets limits
// on memory and time and hands the sheets back as plain cell texts; the program never runs
// FreeXL itself.
#include <freexl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "platform/files.h"
#include "platform/read_only_file.h"
#include "xlsx/guarded_child.h"
#include "xlsx/xls_formulas.h"
#include "xlsx/xlsx_reader.h"

namespace tallis {
namespace {

// BIFF8 sheets have at most 256 columns.
constexpr unsigned kColumnsRead = 256;

// One-byte markers that open each record the child writes and Of reads back. kSheet is followed by
// a text and two numbers, kCell by two numbers and a text, kFormula by two numbers only, and
// kSheetFault and kFault by a text. kEnd closes a complete answer, and Of refuses any other byte.
enum Tag : char {
  kSheet = 'S',
  kCell = 'C',
  kFormula = 'U',  // a formula cell, whose value FreeXL does not give
  kSheetFault = 'F',
  kFault = 'X',
  kEnd = 'K'
};

// The whole file, for the formula search; at most as much as a workbook may hold.
std::string FileBytes(const std::string& name) {
  std::string bytes;
  const OpenedFile opened = OpenRegularFileForReading(PathFromUtf8(name));
  if (opened.descriptor < 0) return bytes;
  const int fd = opened.descriptor;
  char buffer[64 * 1024];
  // The size check comes before each read, so the result can pass kMaxWorkbookPartBytes by up to
  // one 64 KiB piece. A failed or zero-length read ends the loop with what was read so far. A file
  // that cannot be opened gives an empty string.
  for (unsigned long long at = 0; bytes.size() < kMaxWorkbookPartBytes;) {
    const long long n = ReadAt(fd, at, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    at += static_cast<unsigned long long>(n);
  }
  CloseDescriptor(fd);
  return bytes;
}

// Collects records and writes them to the descriptor whenever 64 KiB or more have gathered, and
// writes the rest on destruction. A number is sent as the four raw bytes of a uint32, and a text
// as its length followed by its bytes; Reader takes them back the same way.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) {}
  // Flushing here lets the early returns in ParseInChild still send their kFault record.
  ~Writer() { flush(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  void tag(Tag t) { put(&t, 1); }
  void number(std::uint32_t n) { put(&n, sizeof n); }
  void text(const std::string& s) {
    number(static_cast<std::uint32_t>(s.size()));
    put(s.data(), s.size());
  }
  void flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
      // write may take only part of the buffer, so the loop goes on from where it stopped. A
      // failed write drops what remains, and the parent then sees an answer without kEnd, which Of
      // reports as incomplete.
      const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    buffer_.clear();
  }

 private:
  void put(const void* p, size_t n) {
    buffer_.append(static_cast<const char*>(p), n);
    if (buffer_.size() >= 64 * 1024) flush();
  }
  int fd_;
  std::string buffer_;
};

// Integers become decimal text, doubles go through NumberText and dates through DayFirstFromIso.
// Texts and times are kept as given. A null text or any other type gives an empty string, which
// ParseInChild treats as an empty cell.
std::string CellText(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT:
      return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return NumberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
      return v.value.text_value ? v.value.text_value : "";
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      return DayFirstFromIso(v.value.text_value ? v.value.text_value : "");
    default:
      return {};
  }
}

// In the child: every sheet of the workbook as tagged records.
void ParseInChild(const std::string& path, int out) {
  Writer w(out);
  const void* handle = nullptr;
  // No kEnd follows a kFault, but Of returns the fault as soon as it reads one.
  if (freexl_open(path.c_str(), &handle) != FREEXL_OK || !handle) {
    w.tag(kFault);
    w.text("the file is not a readable .xls workbook");
    return;
  }
  unsigned int info = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
      info == FREEXL_BIFF_OBFUSCATED) {
    w.tag(kFault);
    w.text("the workbook is protected by a password");
    return;
  }
  unsigned int count = 0;
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
  // Formula positions come from the raw bytes because FreeXL reports formula cells as empty.
  // formulas[i] belongs to sheet i; a shorter list only means the later sheets get no formula
  // marks.
  const auto formulas = XlsFormulaCells(FileBytes(path));
  // FreeXL takes the sheet index as an unsigned short, so at most 65536 sheets are asked for.
  for (unsigned int i = 0; i < count && i < 65536; ++i) {
    const char* name = nullptr;
    freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
    unsigned int rows = 0;
    unsigned short columns = 0;
    const bool readable =
        freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    // The sheet record is written even when the sheet cannot be read, so sheet numbers on the
    // reading side stay aligned with the workbook. Its sizes are then 0 and a kSheetFault follows.
    w.tag(kSheet);
    w.text(name ? name : "");
    w.number(readable ? rows : 0);
    w.number(readable ? columns : 0);
    if (!readable) {
      w.tag(kSheetFault);
      w.text("the worksheet cannot be read");
      continue;
    }
    // Matches the check in Of, which refuses any column above kColumnsRead.
    const unsigned used = std::min<unsigned>(columns, kColumnsRead);
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned c = 0; c < used; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
          w.tag(kSheetFault);
          w.text("a cell of the worksheet cannot be read");
          // Setting r to rows and breaking leaves both loops. The cells already written stay, but
          // the sheet now carries a fault, which readSheet returns instead of any rows.
          r = rows;
          break;
        }
        std::string text = CellText(v);
        // Empty cells are sent only when they hold a formula, as a kFormula record without text.
        // Rows and columns go out counted from 1: the cell at FreeXL row 0, column 2 is sent as 1
        // and 3.
        if (text.empty()) {
          if (i < formulas.size() && formulas[i].count({r, c})) {
            w.tag(kFormula);
            w.number(r + 1);
            w.number(c + 1);
          }
          continue;
        }
        w.tag(kCell);
        w.number(r + 1);
        w.number(c + 1);
        w.text(text);
      }
    }
  }
  freexl_close(handle);
  // Only a run that got through every sheet writes kEnd; without it, Of calls the answer
  // incomplete.
  w.tag(kEnd);
}

// Reads the child's answer; the child read hostile bytes, so its answer is checked as strictly.
class Reader {
 public:
  // Keeps a reference to the bytes, so the answer must outlive the Reader.
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  // Whether the answer ended inside a value: what was taken from then on is empty.
  bool cutShort() const { return cutShort_; }
  Tag tag() { return static_cast<Tag>(take(1)[0]); }
  std::uint32_t number() {
    std::uint32_t n = 0;
    // Copies the four bytes in the machine's order, as Writer::number wrote them.
    std::memcpy(&n, take(sizeof n).data(), sizeof n);
    return n;
  }
  std::string text() { return std::string(take(number())); }

 private:
  std::string_view take(size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap. Once short, at_ stays at the end,
    // done() becomes true, and every later take gives up to 8 zero bytes instead of reading.
    if (cutShort_ || bytes_.size() - at_ < n) {
      cutShort_ = true;
      at_ = bytes_.size();
      return std::string_view(kZeros, std::min(n, sizeof kZeros));
    }
    std::string_view piece(bytes_.data() + at_, n);
    at_ += n;
    return piece;
  }
  static constexpr char kZeros[8] = {};
  const std::string& bytes_;
  size_t at_ = 0;
  bool cutShort_ = false;
};

class XlsReader : public WorkbookReader {
 public:
  // The sheets of the child's answer, checked as strictly as it was read.
  static Result<std::unique_ptr<XlsReader>> Of(const std::string& answer) {
    // Cells are added to the most recent sheet. A cut-short record is dropped and ends the loop,
    // because done() is then true. The check after the loop then reports the answer as incomplete.
    auto reader = std::make_unique<XlsReader>();
    std::vector<Sheet>& sheets = reader->sheets_;
    Reader in(answer);
    bool ended = false;
    while (!in.done() && !ended) {
      const Tag tag = in.tag();
      switch (tag) {
        case kSheet: {
          Sheet sheet;
          sheet.name = in.text();
          sheet.extent.lastRow = in.number();
          // The column count is clamped before the cast so that it fits an int.
          sheet.extent.lastColumn = static_cast<int>(std::min<std::uint32_t>(in.number(), 65535));
          sheets.push_back(std::move(sheet));
          break;
        }
        case kCell:
        case kFormula: {
          if (sheets.empty()) return Failure("the .xls reader gave a cell without a sheet");
          Cell cell;
          cell.row = in.number();
          cell.column = in.number();
          cell.formula = tag == kFormula;
          if (!cell.formula) cell.text = in.text();
          if (in.cutShort()) break;
          auto& cells = sheets.back().cells;
          // Each cell needs a column from 1 to 256, a row of at least 1, and a place strictly
          // after the previous cell in (row, column) order. (3,2) after (3,5) is refused.
          // readSheet depends on this order to group cells into rows.
          if (cell.column == 0 || cell.column > kColumnsRead || cell.row == 0 ||
              (!cells.empty() && std::pair(cell.row, cell.column) <=
                                     std::pair(cells.back().row, cells.back().column)))
            return Failure("the .xls reader gave cells out of order");
          cells.push_back(std::move(cell));
          break;
        }
        case kSheetFault:
          if (sheets.empty()) return Failure("the .xls reader gave a fault without a sheet");
          sheets.back().fault = in.text();
          break;
        case kFault: {
          std::string fault = in.text();
          if (in.cutShort()) break;
          return Failure(std::move(fault));
        }
        case kEnd:
          ended = true;
          break;
        default:
          if (in.cutShort()) break;
          return Failure("the .xls reader gave an answer it should not give");
      }
    }
    if (!ended || in.cutShort()) return Failure("the .xls reader gave an incomplete answer");
    if (sheets.empty()) return Failure("the workbook has no worksheets");
    return reader;
  }

  int sheetCount() const override { return static_cast<int>(sheets_.size()); }
  std::string sheetName(int number) const override {
    return sheets_.at(static_cast<size_t>(number - 1)).name;
  }

  Result<SheetExtent> readSheet(int number, int maxColumns, const RowVisitor& visit) override {
    const Sheet& sheet = sheets_.at(static_cast<size_t>(number - 1));
    // A sheet the child could not read gives its fault and no rows.
    if (!sheet.fault.empty()) return Failure(sheet.fault, FaultPlace{{}, sheet.name, {}, {}, {}});
    std::vector<std::string> cells(static_cast<size_t>(maxColumns));
    // unknown_ describes only the row being visited. Done clears it on every way out, so
    // valueUnknown is false outside a read.
    unknown_.assign(static_cast<size_t>(maxColumns), false);
    struct Done {
      std::vector<bool>& unknown;
      ~Done() { unknown.clear(); }
    } done{unknown_};
    // Cells come grouped by row, so each pass of the outer loop takes one row's consecutive cells.
    for (size_t i = 0; i < sheet.cells.size();) {
      const std::uint32_t row = sheet.cells[i].row;
      for (auto& c : cells) c.clear();
      std::fill(unknown_.begin(), unknown_.end(), false);
      bool any = false;
      for (; i < sheet.cells.size() && sheet.cells[i].row == row; ++i) {
        const Cell& cell = sheet.cells[i];
        // Columns past maxColumns are skipped. With maxColumns 10, a row whose only cells are in
        // columns 12 and 20 is never visited.
        if (cell.column > static_cast<std::uint32_t>(maxColumns)) continue;
        cells[cell.column - 1] = cell.text;
        unknown_[cell.column - 1] = cell.formula;
        any = true;
      }
      if (!any) continue;
      // What the visitor throws is the read's failure, as with an .xlsx.
      try {
        // A false from the visitor ends the read early, and the sheet's extent is still returned.
        if (!visit(row, cells)) break;
      } catch (const std::exception& e) {
        return Failure(e.what(), FaultPlace{{}, sheet.name, {}, {}, {}});
      }
    }
    // The extent comes from the dimensions FreeXL reported, not from the cells seen.
    return sheet.extent;
  }

  bool valueUnknown(int column) const override {
    return column >= 1 && static_cast<size_t>(column) <= unknown_.size() &&
           unknown_[static_cast<size_t>(column - 1)];
  }

 private:
  struct Cell {
    std::uint32_t row = 0, column = 0;
    std::string text;
    bool formula = false;
  };
  struct Sheet {
    std::string name;
    SheetExtent extent;
    std::vector<Cell> cells;  // non-empty cells in row order
    std::string fault;
  };
  std::vector<Sheet> sheets_;
  std::vector<bool> unknown_;  // of the row being visited
};

}  // namespace

// Pairs the name "xls" with ParseInChild, the work RunGuarded is given.
const ChildTask& XlsReadTask() {
  static constexpr ChildTask kTask{"xls", ParseInChild};
  return kTask;
}

// Closer closes the descriptor on every return. The child's answer is accepted only after Of has
// checked all of it.
Result<std::unique_ptr<WorkbookReader>> OpenXls(int fd, const std::filesystem::path& file) {
  struct Closer {
    int fd;
    ~Closer() { CloseDescriptor(fd); }
  } closer{fd};
  const auto answer = RunGuarded(XlsReadTask(), NameOfOpenFile(fd, file), ChildLimits{},
                                 "The workbook " + Utf8OfPath(file.filename()));
  if (!answer) return answer.failure();
  auto reader = XlsReader::Of(*answer);
  if (!reader) return reader.failure();
  return std::unique_ptr<WorkbookReader>(std::move(*reader));
}

}  // namespace tallis
