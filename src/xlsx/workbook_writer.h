#pragma once
// A workbook built cell by cell and saved as .xlsx in one go. Cells are held, flat and small, until
// the save: libxlsxwriter writes every part but the cells into a temporary file beside the target,
// the cells then go into the sheet parts in row order, compressed on several cores, and the file is
// renamed over the target, so a failed save never leaves a broken file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale_format.h"
#include "platform/result.h"
#include "platform/text_codec.h"
#include "xlsx/cell_name.h"
#include "xlsx/cell_range.h"

namespace tallis {

inline constexpr std::uint32_t kColorBlue = 0x0000FF;
inline constexpr std::uint32_t kColorRed = 0xFF0000;

enum class BorderLine { None, Thin, Medium, Double };

struct CellStyle {
  bool bold = false;
  double size = 0;          // points; 0 for the workbook's default
  std::uint32_t color = 0;  // RGB; 0 for automatic
  std::string numberFormat;
  bool centre = false;
  bool right = false;
  bool underline = false;
  BorderLine top = BorderLine::None, bottom = BorderLine::None;
  auto operator<=>(const CellStyle&) const = default;
};

// One stored cell: its place, a style of the workbook's list, and what it holds. A formula keeps
// its text among the sheet's texts and the value it gives, so the figure shows before any
// recalculation.
struct Cell {
  enum class Kind : std::uint8_t { Blank, Text, Number, Formula };
  Cell(long long row, int column) : row(row), column(column) {}
  long long row;            // from 1
  double number = 0;        // Number, Formula
  int column;               // from 1
  std::uint32_t text = 0;   // Text, Formula: the place among the sheet's texts
  std::uint32_t style = 0;  // 0: no style
  Kind kind = Kind::Blank;
};

// A style applied while a formula over the range holds (relative to its top-left cell).
struct ConditionalFormat {
  long long firstRow;
  int firstColumn;
  long long lastRow;
  int lastColumn;
  std::string formula;  // without the leading "="
  CellStyle style;
  // The cells where the rule holds for the figures stored, for outputs that cannot evaluate it.
  std::vector<std::pair<long long, int>> holdsAt;
};

// A native chart placed on a sheet; its series read ranges of a sheet of the workbook.
// ColumnWithLine: the first series as columns, the others as lines over them. Bar: the first
// category at the top, as a table reads.
enum class ChartKind { Bar, Column, ColumnWithLine };
// What the legend shows of a series: its name beside its colour, or only that, a key with no
// points of its own (naming a colour other series' points take).
enum class LegendEntry { Named, KeyOnly };
struct RowSpan {
  long long first = 0, last = 0;
};
struct ChartSeries {
  std::string name;
  CellRange categories, values;
  // The rows read, block after block, where the points' rows are not one block; none: the
  // ranges' own rows.
  std::vector<RowSpan> rows{};
  // Each point's fill (RGB), in order; none, or 0 for a point: the series' own colour.
  std::vector<std::uint32_t> pointColors{};
  std::uint32_t color = 0;  // the series' fill (RGB); 0: the chart's colour for its place
  LegendEntry legend = LegendEntry::Named;
};
// `range` as a series reads it: one area per block of `rows`, or the range itself.
std::vector<CellRange> AreasOf(const CellRange& range, const std::vector<RowSpan>& rows);
struct Chart {
  ChartKind kind = ChartKind::Column;
  std::string title;
  std::vector<ChartSeries> series;
  SheetQuotes sheetQuotes = SheetQuotes::Always;  // how its ranges name their sheet in the file
  std::string valueFormat = "#,##0";              // the amounts on its value axis
  long long row = 1;                              // the top-left cell it sits on
  int column = 1;
  double width = 720, height = 360;  // pixels
};
// The sheet rows a chart covers below its top-left cell (rows of 20 pixels).
long long ChartRows(const Chart& chart);

// Characters, the format's width of a column not given one.
inline constexpr double kDefaultColumnWidth = 8.43;

// The order of the pages of a sheet wider and longer than one page.
enum class PageOrder { DownThenOver, OverThenDown };

struct PageSetup {
  bool landscape = false;
  int zoom = 100;
  int fitPagesWide = 0;            // 0: not fitted
  std::optional<PaperSize> paper;  // none: the printer's default
  // Rows printed at the top of every page (from 1; 0: none).
  long long repeatFirstRow = 0, repeatLastRow = 0;
  // Columns printed at the left of every page (from 1; 0: none).
  int repeatFirstColumn = 0, repeatLastColumn = 0;
  PageOrder order = PageOrder::DownThenOver;
  // The first row and column that scroll (from 1; 0: nothing frozen that way).
  long long freezeRow = 0;
  int freezeColumn = 0;
  std::string footer;  // header/footer codes: &P page, &N pages, &D date
  // Rows that start a new printed page (from 1).
  std::vector<long long> rowBreaks;
  // Columns that start a new printed page (from 1).
  std::vector<int> columnBreaks;
  // Page margins in inches, the footer's within the bottom one; below 0: the format's default.
  double marginLeft = -1, marginRight = -1, marginTop = -1, marginBottom = -1, marginFooter = -1;
};

// The workbook's document properties.
struct DocumentProperties {
  std::string title, subject, author, company, comments;
};

// A cell as read back: its place, what it holds and its style. Readers go through this so that
// how the writer stores its cells stays its own affair.
struct CellView {
  enum class Kind { Blank, Text, Number, Formula };
  long long row = 0;  // from 1
  int column = 0;     // from 1
  Kind kind = Kind::Blank;
  std::string_view text;  // Text: the text; Formula: the formula without "="
  double number = 0;      // Number, Formula: the value shown
  const CellStyle* style = nullptr;
};

// Rows that a sheet's part takes from a source as the part is written, after the sheet's held
// cells, so that they are never held all at once.
class StreamedRows {
 public:
  virtual ~StreamedRows() = default;
  // The rows it gives, none when last < first, over columns 1 to lastColumn.
  virtual long long firstRow() const = 0;
  virtual long long lastRow() const = 0;
  virtual int lastColumn() const = 0;
  // Appends the XML of its next rows (<row> elements), about `bytes` of them, from the first
  // once more after `restart`; false when it had none left. `styleOf` turns the workbook's style
  // numbers (WorkbookWriter::styleNumber) into the file's. Throws std::runtime_error when a row
  // cannot be made.
  virtual void restart() = 0;
  virtual bool appendRows(std::string& out, std::size_t bytes,
                          const std::vector<std::int32_t>& styleOf) = 0;
};

struct Worksheet {
  std::string name;
  // Rows written after the held cells, and the styles (numbers of the workbook) they use.
  std::shared_ptr<StreamedRows> streamed;
  std::vector<std::uint32_t> streamedStyles;
  // In row and column order up to sortedCells, then a short unsorted tail. Cells come mostly in
  // order, so one is found at the end, by a binary search, or in the tail.
  std::vector<Cell> cells;
  size_t sortedCells = 0;
  // The cells' texts and formulas end to end, and where each lies: one buffer instead of an
  // allocation per text. A text replaced leaves its old bytes behind.
  std::string textBytes;
  struct TextPlace {
    size_t offset;
    size_t length;
  };
  std::vector<TextPlace> texts;
  std::string_view textOf(const Cell& c) const {
    const TextPlace& t = texts[c.text];
    return std::string_view(textBytes).substr(t.offset, t.length);
  }
  std::map<int, double> columnWidths;
  double columnWidth(int column) const {
    auto known = columnWidths.find(column);
    return known != columnWidths.end() ? known->second : kDefaultColumnWidth;
  }
  struct Merge {
    long long row;
    int firstColumn, lastColumn;
  };
  std::vector<Merge> merges;
  PageSetup page;
  std::vector<ConditionalFormat> conditionalFormats;
  std::vector<Chart> charts;
  // A cell that opens a cell of a sheet of the same workbook when clicked.
  struct Link {
    long long row;
    int column;
    int targetSheet;  // from 1; its name is resolved when saved
    long long targetRow;
    int targetColumn;
  };
  std::vector<Link> links;
  // A spreadsheet table: the first row names the columns (its cells must hold those names), the
  // rows under it carry filter buttons. It needs at least one row under the names.
  struct Table {
    std::string name;  // unique in the workbook: letters, digits and "_" only
    long long firstRow, lastRow;
    int firstColumn;
    std::vector<std::string> columns;
  };
  std::vector<Table> tables;
  bool printed = true;  // false: the printed pages (and so a PDF) leave the sheet out
};

// A text that held characters the format cannot hold, which were written as U+FFFD.
struct ChangedText {
  std::string original;  // shown with visible escapes
  std::string where;     // "sheet N101, cell B5", "a sheet name", "the document's title"
};

// A sheet name that had to be cut or changed to be valid and unique (SheetName).
struct RenamedSheet {
  std::string original;  // shown with visible escapes
  std::string written;
  bool operator==(const RenamedSheet&) const = default;
};

class WorkbookWriter {
 public:
  // A new workbook with one empty sheet, which is current.
  WorkbookWriter();

  // Adds a sheet after the last and makes it current; returns its number (from 1). A sheet's name
  // is made valid and unique when given (SheetName), so sheet(n).name is the name written.
  int addSheet(const std::string& name = {});
  void selectSheet(int number) { current_ = number - 1; }
  // Adds the sheets of `other` after the last, in order, each under its name made unique here:
  // their cells, styles, charts, links and tables, which point at sheets by number, follow them.
  // Returns the number the first of them takes here.
  int appendSheets(const WorkbookWriter& other);
  void setSheetName(const std::string& name);
  void setProperties(const DocumentProperties& properties);
  const DocumentProperties& properties() const { return properties_; }
  // The creation time stored in the file; the time of saving when not set.
  void setCreated(std::int64_t unixTime) { created_ = unixTime; }
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  int currentSheet() const { return current_ + 1; }

  void setText(long long row, int column, const std::string& text);
  void setNumber(long long row, int column, double value);
  void setFormula(long long row, int column, const std::string& formula, double value);
  void setBold(long long row, int column, bool bold = true);
  void setSize(long long row, int column, double points);
  void setColor(long long row, int column, std::uint32_t rgb);
  void setNumberFormat(long long row, int column, const std::string& format);
  void setRightAligned(long long row, int column);
  void setBorders(long long row, int column, BorderLine top, BorderLine bottom);
  void addConditionalFormat(const ConditionalFormat& format) {
    sheet().conditionalFormats.push_back(format);
  }
  void addChart(const Chart& chart);
  // Merges the cells of one row and centres the first.
  void mergeCentre(long long row, int firstColumn, int lastColumn);
  void setUnderline(long long row, int column);
  // Makes the cell a link to a cell of sheet `targetSheet`, which may be added later.
  void addLink(long long row, int column, int targetSheet, long long targetRow, int targetColumn) {
    sheet().links.push_back({row, column, targetSheet, targetRow, targetColumn});
  }
  void addTable(Worksheet::Table table) { sheet().tables.push_back(std::move(table)); }
  // Whether the printed pages take in the current sheet.
  void setPrinted(bool printed) { sheet().printed = printed; }
  void setColumnWidth(int column, double width);
  // Room for `count` more cells on the current sheet, so that a large sheet's store is not copied
  // each time it doubles.
  void reserveCells(size_t count) { sheet().cells.reserve(sheet().cells.size() + count); }
  void setPageSetup(const PageSetup& page) { sheet().page = page; }
  // The style's number in the workbook, for cells a StreamedRows writes.
  std::uint32_t styleNumber(const CellStyle& style);
  // The current sheet's part takes `rows` after its cells, with cells in the `styles` given
  // (their numbers); the rows must come after every held cell's.
  void streamRows(std::shared_ptr<StreamedRows> rows, std::vector<std::uint32_t> styles) {
    sheet().streamed = std::move(rows);
    sheet().streamedStyles = std::move(styles);
  }
  const PageSetup& pageSetup() const { return sheets_[static_cast<size_t>(current_)].page; }
  // The page setup of every sheet added from now on.
  void setDefaultPageSetup(const PageSetup& page) { defaultPage_ = page; }

  // The sheet with its cells in row and column order. Reading sorts cells written out of order
  // first, so a workbook is read from one thread at a time.
  const Worksheet& sheet(int number) const;
  // Calls `visit` with every cell of sheet `number` in row, then column, order.
  template <typename Visit>
  void forEachCell(int number, Visit&& visit) const;

  // Writes the workbook to `target`, or fails with what went wrong. An existing file at `target`
  // is replaced only after the whole new file has been written.
  Status save(const std::filesystem::path& target) const;

  // The texts given with characters the format cannot hold, in the order given, each once.
  const std::vector<ChangedText>& changedTexts() const { return changed_; }
  // The sheet names given that were cut or changed, in the order given, each once.
  const std::vector<RenamedSheet>& renamedSheets() const { return renamed_; }

 private:
  // `text` as XML can hold it; a change is noted with where the text goes.
  template <typename Where>
  std::string xmlSafe(const std::string& text, XmlControls controls, Where where);
  std::vector<std::string> otherSheetNames() const;
  // The whole workbook into the file `temp`.
  Status writeTo(const std::filesystem::path& temp) const;
  Worksheet& sheet() { return sheets_[static_cast<size_t>(current_)]; }
  Cell& cell(long long row, int column);
  void setKeptText(Cell& c, Cell::Kind kind, const std::string& text);
  template <typename Change>
  void restyle(long long row, int column, Change change);
  // Sheets sort their cells when read; what they hold stays the same.
  mutable std::vector<Worksheet> sheets_;
  // Every style once; a cell holds its number in this list.
  std::vector<CellStyle> styles_{CellStyle{}};
  std::map<CellStyle, std::uint32_t> styleIndex_{{CellStyle{}, 0}};
  int current_ = 0;
  PageSetup defaultPage_;
  std::optional<std::int64_t> created_;
  DocumentProperties properties_;
  std::vector<ChangedText> changed_;
  std::vector<RenamedSheet> renamed_;
};

// Sheet `sheet` as a formula refers to it, by the name it is written under ("'Budget P8'!").
std::string SheetReference(const WorkbookWriter& w, int sheet,
                           SheetQuotes quotes = SheetQuotes::Always);

template <typename Visit>
void WorkbookWriter::forEachCell(int number, Visit&& visit) const {
  const Worksheet& s = sheet(number);
  for (const Cell& c : s.cells) {
    CellView v;
    v.row = c.row;
    v.column = c.column;
    v.style = &styles_[c.style];
    switch (c.kind) {
      case Cell::Kind::Text:
        v.kind = CellView::Kind::Text;
        v.text = s.textOf(c);
        break;
      case Cell::Kind::Number:
        v.kind = CellView::Kind::Number;
        v.number = c.number;
        break;
      case Cell::Kind::Formula:
        v.kind = CellView::Kind::Formula;
        v.text = s.textOf(c);
        v.number = c.number;
        break;
      case Cell::Kind::Blank:
        break;
    }
    visit(static_cast<const CellView&>(v));
  }
}

}  // namespace tallis
