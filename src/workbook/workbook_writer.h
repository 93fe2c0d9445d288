#pragma once
// A workbook built cell by cell and saved as .xlsx in one go. Cells are held, flat and small, until
// the save, which hands them over in row order (libxlsxwriter's constant-memory mode) into a
// temporary file beside the target and renames it over the target, so a failed save never leaves
// a broken file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallis {

inline constexpr std::uint32_t kColorBlue = 0x0000FF;
inline constexpr std::uint32_t kColorRed = 0xFF0000;

// 1 for "A", 27 for "AA"; 0 when the text is no column name.
int ColumnNumber(const std::string& letters);

struct CellStyle {
  bool bold = false;
  double size = 0;          // points; 0 for the workbook's default
  std::uint32_t color = 0;  // RGB; 0 for automatic
  std::string numberFormat;
  bool centre = false;
  bool right = false;
  auto operator<=>(const CellStyle&) const = default;
};

// One cell: its place, a style of the workbook's list, and a number or a text of its sheet.
struct Cell {
  enum class Kind : std::uint8_t { Blank, Text, Number };
  Cell(long long row, int column) : row(row), column(column), number(0) {}
  long long row;            // from 1
  int column;               // from 1
  std::uint16_t style = 0;  // 0: no style
  Kind kind = Kind::Blank;
  union {
    double number;
    std::uint32_t text;
  };
};

struct PageSetup {
  bool landscape = false;
  int zoom = 100;
  int fitPagesWide = 0;  // 0: not fitted
};

struct Worksheet {
  std::string name;
  // In row and column order from sortedCells on; written mostly in order, so a cell is found at
  // the end, or by a binary search, or in a short unsorted tail.
  std::vector<Cell> cells;
  size_t sortedCells = 0;
  std::vector<std::string> texts;
  const std::string& textOf(const Cell& c) const { return texts[c.text]; }
  std::map<int, double> columnWidths;
  struct Merge {
    long long row;
    int firstColumn, lastColumn;
  };
  std::vector<Merge> merges;
  PageSetup page;
};

class WorkbookWriter {
 public:
  // A new workbook with one empty sheet, which is current.
  WorkbookWriter();

  // Adds a sheet after the last and makes it current; returns its number (from 1).
  int addSheet(const std::string& name = {});
  void selectSheet(int number) { current_ = number - 1; }
  void setSheetName(const std::string& name) { sheet().name = name; }
  // The creation time stored in the file; the time of saving when not set.
  void setCreated(std::int64_t unixTime) { created_ = unixTime; }
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  int currentSheet() const { return current_ + 1; }

  void setText(long long row, int column, const std::string& text);
  void setNumber(long long row, int column, double value);
  void setBold(long long row, int column, bool bold = true);
  void setSize(long long row, int column, double points);
  void setColor(long long row, int column, std::uint32_t rgb);
  void setNumberFormat(long long row, int column, const std::string& format);
  void setRightAligned(long long row, int column);
  // Merges the cells of one row and centres the first.
  void mergeCentre(long long row, int firstColumn, int lastColumn);
  void setColumnWidth(int column, double width);
  void setPageSetup(const PageSetup& page) { sheet().page = page; }
  // The page setup of every sheet added from now on.
  void setDefaultPageSetup(const PageSetup& page) { defaultPage_ = page; }

  // The sheet with its cells in row and column order.
  const Worksheet& sheet(int number) const;
  const CellStyle& style(const Cell& c) const { return styles_[c.style]; }

  // Writes the workbook to `target`; an empty string on success, else what went wrong. An
  // existing file at `target` is replaced only after the whole new file has been written.
  std::string save(const std::filesystem::path& target) const;

 private:
  Worksheet& sheet() { return sheets_[static_cast<size_t>(current_)]; }
  Cell& cell(long long row, int column);
  template <typename Change>
  void restyle(long long row, int column, Change change);
  // Worksheets sort their cells when read; their contents stay the same.
  mutable std::vector<Worksheet> sheets_;
  std::vector<CellStyle> styles_{CellStyle{}};
  std::map<CellStyle, std::uint16_t> styleIndex_{{CellStyle{}, 0}};
  int current_ = 0;
  PageSetup defaultPage_;
  std::optional<std::int64_t> created_;
};

}  // namespace tallis
