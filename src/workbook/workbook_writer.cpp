/*
 * Holds a workbook's sheets, cells and styles in memory and writes them with libxlsxwriter. Every
 * setter finds or appends its cell through cell(), which keeps a sorted prefix of the current
 * sheet's cells. Style setters go through restyle(), which shares equal styles through
 * styleIndex_. save() reads each sheet through sheet(number), which finishes the sort, because
 * constant-memory mode needs rows in order. FormatCache turns style indexes into libxlsxwriter
 * formats, and SheetNames makes the names legal and distinct.
 */
#include "workbook/workbook_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/files.h"
#include "workbook/durable_save.h"

namespace tallis {

// Base 26 with no zero digit: "AB" is 1*26 + 2 = 28; with at most three letters the largest is
// "ZZZ", 18278.
int ColumnNumber(const std::string& letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int n = 0;
  for (char c : letters) {
    int u = std::toupper(static_cast<unsigned char>(c));
    if (u < 'A' || u > 'Z') return 0;
    n = n * 26 + (u - 'A' + 1);
  }
  return n;
}

WorkbookWriter::WorkbookWriter() {
  sheets_.emplace_back();
}

int WorkbookWriter::addSheet(const std::string& name) {
  sheets_.emplace_back();
  sheets_.back().name = name;
  sheets_.back().page = defaultPage_;
  current_ = static_cast<int>(sheets_.size()) - 1;
  return current_ + 1;
}

namespace {

// Row-major order: (2,1) comes before (2,5), which comes before (3,1).
bool Before(const Cell& c, long long row, int column) {
  return c.row < row || (c.row == row && c.column < column);
}

// An unsorted tail longer than this is sorted in, so no search is long.
constexpr size_t kUnsortedTail = 64;

void SortCells(Worksheet& s) {
  if (s.sortedCells == s.cells.size()) return;
  std::sort(s.cells.begin(), s.cells.end(),
            [](const Cell& a, const Cell& b) { return Before(a, b.row, b.column); });
  s.sortedCells = s.cells.size();
}

}  // namespace

// Looks in three places: a repeat of the last cell, an in-order append, then a binary search of
// the sorted prefix and a scan of the tail. Writing (1,1), (1,2), (2,1) keeps all cells sorted;
// (1,5) after them misses both searches and becomes a tail of one. The returned reference lasts
// only until the next call on the sheet, since any append may move the vector.
Cell& WorkbookWriter::cell(long long row, int column) {
  Worksheet& s = sheet();
  auto& cells = s.cells;
  if (!cells.empty() && cells.back().row == row && cells.back().column == column)
    return cells.back();
  // An append extends the sorted prefix only while there is no tail and the new cell comes after
  // the last one.
  if (cells.empty() || (s.sortedCells == cells.size() && Before(cells.back(), row, column))) {
    cells.push_back(Cell(row, column));
    s.sortedCells = cells.size();
    return cells.back();
  }
  const auto sortedEnd = cells.begin() + static_cast<std::ptrdiff_t>(s.sortedCells);
  auto at =
      std::lower_bound(cells.begin(), sortedEnd, Cell(row, column),
                       [](const Cell& a, const Cell& b) { return Before(a, b.row, b.column); });
  if (at != sortedEnd && at->row == row && at->column == column) return *at;
  for (auto it = sortedEnd; it != cells.end(); ++it)
    if (it->row == row && it->column == column) return *it;
  cells.push_back(Cell(row, column));
  // Past 64 tail cells everything is sorted and the lookup repeats, now finding the new cell by
  // the binary search.
  if (cells.size() - s.sortedCells > kUnsortedTail) {
    SortCells(s);
    return cell(row, column);
  }
  return cells.back();
}

const Worksheet& WorkbookWriter::sheet(int number) const {
  // Sorting only reorders cells; the text indexes they hold stay valid, so the const view is
  // unchanged in content.
  Worksheet& s = sheets_[static_cast<size_t>(number - 1)];
  SortCells(s);
  return s;
}

template <typename Change>
void WorkbookWriter::restyle(long long row, int column, Change change) {
  // The cell's style is copied, changed and looked up; an equal style already listed keeps its
  // index, so cells styled alike share one entry.
  Cell& c = cell(row, column);
  CellStyle style = styles_[c.style];
  change(style);
  auto [it, added] = styleIndex_.emplace(style, static_cast<std::uint16_t>(styles_.size()));
  if (added) styles_.push_back(style);
  c.style = it->second;
}

void WorkbookWriter::setText(long long row, int column, const std::string& text) {
  Cell& c = cell(row, column);
  auto& texts = sheet().texts;
  // A cell already holding text reuses its slot; any other cell gets a new slot at the end of the
  // sheet's texts.
  if (c.kind == Cell::Kind::Text) {
    texts[c.text] = text;
    return;
  }
  c.kind = Cell::Kind::Text;
  c.text = static_cast<std::uint32_t>(texts.size());
  texts.push_back(text);
}
void WorkbookWriter::setNumber(long long row, int column, double value) {
  Cell& c = cell(row, column);
  c.kind = Cell::Kind::Number;
  c.number = value;
}
void WorkbookWriter::setBold(long long row, int column, bool bold) {
  restyle(row, column, [&](CellStyle& s) { s.bold = bold; });
}
void WorkbookWriter::setSize(long long row, int column, double points) {
  restyle(row, column, [&](CellStyle& s) { s.size = points; });
}
void WorkbookWriter::setColor(long long row, int column, std::uint32_t rgb) {
  restyle(row, column, [&](CellStyle& s) { s.color = rgb; });
}
void WorkbookWriter::setNumberFormat(long long row, int column, const std::string& format) {
  restyle(row, column, [&](CellStyle& s) { s.numberFormat = format; });
}
void WorkbookWriter::setRightAligned(long long row, int column) {
  restyle(row, column, [&](CellStyle& s) { s.right = true; });
}
void WorkbookWriter::mergeCentre(long long row, int firstColumn, int lastColumn) {
  // A reversed range does nothing; a one-column range is only centred, and no merge is recorded.
  if (lastColumn < firstColumn) return;
  restyle(row, firstColumn, [](CellStyle& s) { s.centre = true; });
  if (lastColumn > firstColumn) sheet().merges.push_back({row, firstColumn, lastColumn});
}
void WorkbookWriter::setColumnWidth(int column, double width) {
  sheet().columnWidths[column] = width;
}

namespace {

struct WorkbookCloser {
  void operator()(lxw_workbook* wb) const {
    if (wb) workbook_close(wb);
  }
};

// The names of the sheets: as given, else "Sheet n", unique and within the format's rules.
std::vector<std::string> SheetNames(const std::vector<Worksheet>& sheets) {
  std::vector<std::string> names;
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::string name;
    for (char c : sheets[i].name)
      name += std::string("[]:*?/\\").find(c) == std::string::npos ? c : '_';
    if (name.size() > 31) name.resize(31);
    if (name.empty()) name = "Sheet" + std::to_string(i + 1);
    std::string unique = name;
    for (int k = 2; std::find(names.begin(), names.end(), unique) != names.end(); ++k)
      unique = name.substr(0, 27) + " (" + std::to_string(k) + ")";
    names.push_back(unique);
  }
  return names;
}

// The workbook's formats, made when a style is first written: styles.xml lists them in the order
// the cells meet them.
class FormatCache {
 public:
  FormatCache(lxw_workbook* wb, const std::vector<CellStyle>& styles)
      : wb_(wb), styles_(styles), byIndex_(styles.size(), nullptr) {}
  lxw_format* get(std::uint16_t index) {
    // Style 0 is the unstyled entry, so such cells are written with no format.
    if (index == 0) return nullptr;
    lxw_format*& made = byIndex_[index];
    // Formats are made on first use, so a listed style that no cell uses never reaches the file.
    if (!made) made = make(styles_[index]);
    return made;
  }

 private:
  lxw_format* make(const CellStyle& style) {
    auto it = formats_.find(style);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    if (style.bold) format_set_bold(f);
    if (style.size > 0) format_set_font_size(f, style.size);
    if (style.color) format_set_font_color(f, style.color);
    if (!style.numberFormat.empty()) format_set_num_format(f, style.numberFormat.c_str());
    if (style.centre) format_set_align(f, LXW_ALIGN_CENTER);
    // With both alignments set, right is applied last and wins.
    if (style.right) format_set_align(f, LXW_ALIGN_RIGHT);
    formats_.emplace(style, f);
    return f;
  }

  lxw_workbook* wb_;
  const std::vector<CellStyle>& styles_;
  std::vector<lxw_format*> byIndex_;
  std::map<CellStyle, lxw_format*> formats_;
};

std::string Fail(lxw_error e) {
  return lxw_strerror(e);
}

}  // namespace

std::string WorkbookWriter::save(const std::filesystem::path& target) const {
  // The order is: write a temporary beside the target, close it, sync it, then rename it over the
  // target. Every failure after the temporary exists goes through discard, which removes the
  // temporary and returns the reason.
  if (IsReadOnlyFile(target)) return kReadOnlyFileText;
  RemoveStaleTemporaries(target);
  std::string error;
  auto temp = CreateTemporaryBeside(target, &error);
  if (!temp) return error;
  const TemporaryLock lock(*temp);
  auto discard = [&](const std::string& why) {
    std::error_code ec;
    std::filesystem::remove(*temp, ec);
    return why;
  };

  lxw_workbook_options options = {};
  // Constant-memory mode needs cells written row by row in order, which is why each sheet is read
  // sorted below.
  options.constant_memory = LXW_TRUE;
  std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(temp->c_str(), &options));
  if (!wb) return discard("the workbook could not be created");
  if (created_) {
    lxw_doc_properties properties = {};
    properties.created = static_cast<time_t>(*created_);
    workbook_set_properties(wb.get(), &properties);
  }
  FormatCache formats(wb.get(), styles_);
  const auto names = SheetNames(sheets_);

  for (size_t i = 0; i < sheets_.size(); ++i) {
    const Worksheet& s = sheet(static_cast<int>(i) + 1);
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), names[i].c_str());
    if (!ws) return discard("the worksheet \"" + names[i] + "\" could not be added");
    if (s.page.landscape) worksheet_set_landscape(ws);
    if (s.page.zoom != 100) worksheet_set_print_scale(ws, static_cast<uint16_t>(s.page.zoom));
    // A height of 0 leaves the page count down free, so only the width is fitted.
    if (s.page.fitPagesWide > 0)
      worksheet_fit_to_pages(ws, static_cast<uint16_t>(s.page.fitPagesWide), 0);
    for (const auto& [column, width] : s.columnWidths)
      worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1),
                           static_cast<lxw_col_t>(column - 1), width, nullptr);

    // Merged ranges first come out with their first cell, in row order.
    std::map<std::pair<long long, int>, int> mergeEnds;
    for (const auto& m : s.merges) mergeEnds[{m.row, m.firstColumn}] = m.lastColumn;

    for (const Cell& c : s.cells) {
      const auto row = static_cast<lxw_row_t>(c.row - 1);
      const auto col = static_cast<lxw_col_t>(c.column - 1);
      lxw_format* format = formats.get(c.style);
      lxw_error e = LXW_NO_ERROR;
      auto merge = mergeEnds.find({c.row, c.column});
      if (merge != mergeEnds.end()) {
        // merge_range takes text only, so a merged number cell gets empty text first and its
        // number written over the first cell.
        const char* text = c.kind == Cell::Kind::Text ? s.textOf(c).c_str() : "";
        e = worksheet_merge_range(ws, row, col, row, static_cast<lxw_col_t>(merge->second - 1),
                                  text, format);
        if (e == LXW_NO_ERROR && c.kind == Cell::Kind::Number)
          e = worksheet_write_number(ws, row, col, c.number, format);
      } else if (c.kind == Cell::Kind::Text) {
        e = worksheet_write_string(ws, row, col, s.textOf(c).c_str(), format);
      } else if (c.kind == Cell::Kind::Number) {
        e = worksheet_write_number(ws, row, col, c.number, format);
      } else if (format) {
        e = worksheet_write_blank(ws, row, col, format);
      }
      if (e != LXW_NO_ERROR) return discard(Fail(e));
    }
  }
  // release hands the workbook to workbook_close, so the closer does not close it again.
  lxw_error e = workbook_close(wb.release());
  if (e != LXW_NO_ERROR) return discard(Fail(e));
  // The new file's bytes reach the disk before its name replaces the old file.
  error = SyncFile(*temp);
  if (!error.empty()) return discard("the workbook could not be written to the disk: " + error);
  error = ReplaceFile(*temp, target);
  if (!error.empty()) return discard(error);
  SyncFolderOf(target);  // the rename itself; the file is in place either way
  return {};
}

}  // namespace tallis
