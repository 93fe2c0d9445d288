#include "xlsx/workbook_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "platform/files.h"
#include "xlsx/cell_name.h"
#include "xlsx/chart_legend_keys.h"
#include "xlsx/chart_lines.h"
#include "xlsx/durable_save.h"
#include "xlsx/sheet_name.h"
#include "xlsx/sheet_rows_xml.h"
#include "xlsx/xml_escape.h"
#include "xlsx/zip_package.h"

namespace tallis {

WorkbookWriter::WorkbookWriter() {
  sheets_.emplace_back();
  sheets_.back().name = SheetName({}, 1, {});
}

template <typename Where>
std::string WorkbookWriter::xmlSafe(const std::string& text, XmlControls controls, Where where) {
  if (IsXmlSafe(text, controls)) return text;
  std::string safe = XmlSafeText(text, controls);
  ChangedText note{VisibleText(text), where()};
  if (std::find_if(changed_.begin(), changed_.end(), [&](const ChangedText& c) {
        return c.original == note.original;
      }) == changed_.end())
    changed_.push_back(std::move(note));
  return safe;
}

std::vector<std::string> WorkbookWriter::otherSheetNames() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (static_cast<int>(i) != current_) names.push_back(sheets_[i].name);
  return names;
}

int WorkbookWriter::addSheet(const std::string& name) {
  sheets_.emplace_back();
  sheets_.back().page = defaultPage_;
  current_ = static_cast<int>(sheets_.size()) - 1;
  setSheetName(name);
  return current_ + 1;
}

int WorkbookWriter::appendSheets(const WorkbookWriter& other) {
  const int offset = sheetCount();
  std::vector<std::uint32_t> styleOf;
  styleOf.reserve(other.styles_.size());
  for (const CellStyle& style : other.styles_) styleOf.push_back(styleNumber(style));
  for (int n = 1; n <= other.sheetCount(); ++n) {
    Worksheet copy = other.sheet(n);
    for (Cell& c : copy.cells) c.style = styleOf[c.style];
    for (auto& number : copy.streamedStyles) number = styleOf[number];
    for (auto& link : copy.links) link.targetSheet += offset;
    for (Chart& chart : copy.charts)
      for (ChartSeries& series : chart.series) {
        series.categories.sheet += offset;
        series.values.sheet += offset;
      }
    const std::string name = copy.name;
    sheets_.push_back(std::move(copy));
    current_ = static_cast<int>(sheets_.size()) - 1;
    sheet().name = SheetName(name, current_ + 1, otherSheetNames());
  }
  return offset + 1;
}

void WorkbookWriter::setSheetName(const std::string& name) {
  const std::string safe = xmlSafe(name, XmlControls::Replace, [] { return "a sheet name"; });
  sheet().name = SheetName(safe, current_ + 1, otherSheetNames());
  // Characters the format cannot hold are noted as such; what SheetName changes is noted here.
  RenamedSheet renamed{VisibleText(name), sheet().name};
  if (!safe.empty() && sheet().name != safe &&
      std::find(renamed_.begin(), renamed_.end(), renamed) == renamed_.end())
    renamed_.push_back(std::move(renamed));
}

void WorkbookWriter::setProperties(const DocumentProperties& properties) {
  auto safe = [this](const std::string& text, const char* where) {
    return xmlSafe(text, XmlControls::Replace, [where] { return std::string(where); });
  };
  properties_.title = safe(properties.title, "the document's title");
  properties_.subject = safe(properties.subject, "the document's subject");
  properties_.author = safe(properties.author, "the document's author");
  properties_.company = safe(properties.company, "the document's company");
  properties_.comments = safe(properties.comments, "the document's comments");
}

void WorkbookWriter::addChart(const Chart& chart) {
  Chart safe = chart;
  auto where = [this] { return "a chart on sheet " + sheet().name; };
  safe.title = xmlSafe(chart.title, XmlControls::Replace, where);
  // The ranges name their sheets when saved, by names already made safe.
  for (auto& series : safe.series) series.name = xmlSafe(series.name, XmlControls::Replace, where);
  sheet().charts.push_back(std::move(safe));
}

std::vector<CellRange> AreasOf(const CellRange& range, const std::vector<RowSpan>& rows) {
  if (rows.empty()) return {range};
  std::vector<CellRange> areas;
  for (const RowSpan& span : rows) {
    CellRange area = range;
    area.firstRow = span.first;
    area.lastRow = span.last;
    areas.push_back(area);
  }
  return areas;
}

long long ChartRows(const Chart& chart) {
  return static_cast<long long>(std::ceil(chart.height / 20));
}

std::string SheetReference(const WorkbookWriter& w, int sheet, SheetQuotes quotes) {
  return SheetReference(w.sheet(sheet).name, quotes);
}

namespace {

bool Before(const Cell& a, const Cell& b) {
  return a.row < b.row || (a.row == b.row && a.column < b.column);
}

// A longer unsorted tail is sorted in, so no search is long.
constexpr size_t kUnsortedTail = 64;

std::string CellPlace(const Worksheet& s, long long row, int column) {
  return "sheet " + s.name + ", cell " + CellName(row, column);
}

// Sorts the tail and merges it in; only the sorted cells after the tail's first move.
void SortCells(Worksheet& s) {
  auto& cells = s.cells;
  if (s.sortedCells == cells.size()) return;
  const auto tail = cells.begin() + static_cast<std::ptrdiff_t>(s.sortedCells);
  std::sort(tail, cells.end(), Before);
  std::inplace_merge(std::upper_bound(cells.begin(), tail, *tail, Before), tail, cells.end(),
                     Before);
  s.sortedCells = cells.size();
}

}  // namespace

Cell& WorkbookWriter::cell(long long row, int column) {
  Worksheet& s = sheet();
  auto& cells = s.cells;
  const Cell wanted(row, column);
  if (!cells.empty() && cells.back().row == row && cells.back().column == column)
    return cells.back();
  if (s.sortedCells == cells.size() && (cells.empty() || Before(cells.back(), wanted))) {
    cells.push_back(wanted);
    s.sortedCells = cells.size();
    return cells.back();
  }
  const auto sortedEnd = cells.begin() + static_cast<std::ptrdiff_t>(s.sortedCells);
  auto at = std::lower_bound(cells.begin(), sortedEnd, wanted, Before);
  if (at != sortedEnd && !Before(wanted, *at)) return *at;
  for (auto it = sortedEnd; it != cells.end(); ++it)
    if (it->row == row && it->column == column) return *it;
  cells.push_back(wanted);
  if (cells.size() - s.sortedCells <= kUnsortedTail) return cells.back();
  SortCells(s);
  return *std::lower_bound(cells.begin(), cells.end(), wanted, Before);
}

const Worksheet& WorkbookWriter::sheet(int number) const {
  Worksheet& s = sheets_[static_cast<size_t>(number - 1)];
  SortCells(s);
  return s;
}

std::uint32_t WorkbookWriter::styleNumber(const CellStyle& style) {
  auto [it, added] = styleIndex_.emplace(style, static_cast<std::uint32_t>(styles_.size()));
  if (added) styles_.push_back(style);
  return it->second;
}

template <typename Change>
void WorkbookWriter::restyle(long long row, int column, Change change) {
  Cell& c = cell(row, column);
  CellStyle style = styles_[c.style];
  change(style);
  c.style = styleNumber(style);
}

// A cell that already holds a text or formula reuses its place among the sheet's texts.
void WorkbookWriter::setKeptText(Cell& c, Cell::Kind kind, const std::string& text) {
  Worksheet& s = sheet();
  const Worksheet::TextPlace place{s.textBytes.size(), text.size()};
  s.textBytes += text;
  if (c.kind != Cell::Kind::Text && c.kind != Cell::Kind::Formula) {
    c.text = static_cast<std::uint32_t>(s.texts.size());
    s.texts.push_back(place);
  } else {
    s.texts[c.text] = place;
  }
  c.kind = kind;
}

void WorkbookWriter::setText(long long row, int column, const std::string& text) {
  // Control characters stay: the cell writer escapes them as the format allows.
  setKeptText(cell(row, column), Cell::Kind::Text,
              xmlSafe(text, XmlControls::Keep, [&] { return CellPlace(sheet(), row, column); }));
}
void WorkbookWriter::setNumber(long long row, int column, double value) {
  Cell& c = cell(row, column);
  c.kind = Cell::Kind::Number;
  c.number = value;
}
void WorkbookWriter::setFormula(long long row, int column, const std::string& formula,
                                double value) {
  const std::string safe =
      xmlSafe(formula, XmlControls::Replace, [&] { return CellPlace(sheet(), row, column); });
  Cell& c = cell(row, column);
  setKeptText(c, Cell::Kind::Formula, safe);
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
  restyle(row, column, [](CellStyle& s) { s.right = true; });
}
void WorkbookWriter::setBorders(long long row, int column, BorderLine top, BorderLine bottom) {
  restyle(row, column, [&](CellStyle& s) {
    s.top = top;
    s.bottom = bottom;
  });
}
void WorkbookWriter::mergeCentre(long long row, int firstColumn, int lastColumn) {
  if (lastColumn < firstColumn) return;
  restyle(row, firstColumn, [](CellStyle& s) { s.centre = true; });
  if (lastColumn > firstColumn) sheet().merges.push_back({row, firstColumn, lastColumn});
}
void WorkbookWriter::setUnderline(long long row, int column) {
  restyle(row, column, [](CellStyle& s) { s.underline = true; });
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

std::uint8_t BorderStyle(BorderLine line) {
  switch (line) {
    case BorderLine::Thin:
      return LXW_BORDER_THIN;
    case BorderLine::Medium:
      return LXW_BORDER_MEDIUM;
    case BorderLine::Double:
      return LXW_BORDER_DOUBLE;
    case BorderLine::None:
      break;
  }
  return LXW_BORDER_NONE;
}

// Whether the print titles with their columns fit the library's formula of a defined name,
// "'name'!$A:$B,'name'!$1:$6" in LXW_DEFINED_NAME_LENGTH bytes: it cuts a longer one, even
// inside a character. The name is counted quoted, with its quotes doubled, as the library may.
bool TitleColumnsFit(const std::string& name, const PageSetup& page) {
  const size_t quoted =
      name.size() + 2 + static_cast<size_t>(std::count(name.begin(), name.end(), '\''));
  const size_t length = 2 * quoted + std::string("!$:$,!$:$").size() +
                        ColumnLetters(page.repeatFirstColumn).size() +
                        ColumnLetters(page.repeatLastColumn).size() +
                        std::to_string(std::max(page.repeatFirstRow, 1LL)).size() +
                        std::to_string(std::max(page.repeatLastRow, 1LL)).size();
  return length < LXW_DEFINED_NAME_LENGTH;
}

// The print settings of one sheet named `name`; page breaks and frozen panes included.
lxw_error ApplyPageSetup(lxw_worksheet* ws, const std::string& name, const PageSetup& page) {
  if (page.landscape) worksheet_set_landscape(ws);
  if (page.paper) worksheet_set_paper(ws, *page.paper == PaperSize::A4 ? 9 : 1);
  if (page.zoom != 100) worksheet_set_print_scale(ws, static_cast<uint16_t>(page.zoom));
  if (page.fitPagesWide > 0)
    worksheet_fit_to_pages(ws, static_cast<uint16_t>(page.fitPagesWide), 0);
  worksheet_set_margins(ws, page.marginLeft, page.marginRight, page.marginTop, page.marginBottom);
  if (!page.footer.empty()) {
    lxw_header_footer_options options = {};
    if (page.marginFooter >= 0) options.margin = page.marginFooter;
    lxw_error e = worksheet_set_footer_opt(ws, page.footer.c_str(), &options);
    if (e != LXW_NO_ERROR) return e;
  }
  if (page.repeatFirstRow > 0 && page.repeatLastRow >= page.repeatFirstRow) {
    lxw_error e = worksheet_repeat_rows(ws, static_cast<lxw_row_t>(page.repeatFirstRow - 1),
                                        static_cast<lxw_row_t>(page.repeatLastRow - 1));
    if (e != LXW_NO_ERROR) return e;
  }
  // With a sheet name too long for both, only the rows repeat in the workbook (the program's own
  // PDF still repeats the columns).
  if (page.repeatFirstColumn > 0 && page.repeatLastColumn >= page.repeatFirstColumn &&
      TitleColumnsFit(name, page)) {
    lxw_error e = worksheet_repeat_columns(ws, static_cast<lxw_col_t>(page.repeatFirstColumn - 1),
                                           static_cast<lxw_col_t>(page.repeatLastColumn - 1));
    if (e != LXW_NO_ERROR) return e;
  }
  if (page.order == PageOrder::OverThenDown) worksheet_print_across(ws);
  if (page.freezeRow > 0 || page.freezeColumn > 0)
    worksheet_freeze_panes(ws, static_cast<lxw_row_t>(std::max(page.freezeRow - 1, 0LL)),
                           static_cast<lxw_col_t>(std::max(page.freezeColumn - 1, 0)));
  return LXW_NO_ERROR;
}

// The workbook's formats, made when a style is first met: styles.xml lists them in that order.
class FormatCache {
 public:
  FormatCache(lxw_workbook* wb, const std::vector<CellStyle>& styles)
      : wb_(wb), styles_(styles), byNumber_(styles.size(), nullptr) {}
  lxw_format* get(std::uint32_t number) {
    if (number == 0) return nullptr;
    lxw_format*& made = byNumber_[number];
    if (!made) made = get(styles_[number]);
    return made;
  }
  lxw_format* get(const CellStyle& style) {
    if (style == CellStyle{}) return nullptr;
    auto it = formats_.find(style);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    if (style.bold) format_set_bold(f);
    if (style.size > 0) format_set_font_size(f, style.size);
    if (style.color) format_set_font_color(f, style.color);
    if (!style.numberFormat.empty()) format_set_num_format(f, style.numberFormat.c_str());
    if (style.centre) format_set_align(f, LXW_ALIGN_CENTER);
    if (style.right) format_set_align(f, LXW_ALIGN_RIGHT);
    if (style.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (style.top != BorderLine::None) format_set_top(f, BorderStyle(style.top));
    if (style.bottom != BorderLine::None) format_set_bottom(f, BorderStyle(style.bottom));
    formats_.emplace(style, f);
    return f;
  }

 private:
  lxw_workbook* wb_;
  const std::vector<CellStyle>& styles_;
  std::vector<lxw_format*> byNumber_;
  std::map<CellStyle, lxw_format*> formats_;
};

Failure Fail(lxw_error e) {
  return Failure(lxw_strerror(e));
}

// Characters of UTF-8 text: every byte but the continuation bytes.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The format's limits, refused with the library's words as it would when given the cell.
Status LimitProblem(const Worksheet& s, const Cell& c) {
  constexpr long long kRows = 1048576;
  constexpr int kColumns = 16384;
  constexpr size_t kTextLength = 32767;
  if (c.row < 1 || c.row > kRows || c.column < 1 || c.column > kColumns)
    return Fail(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
  if (c.kind == Cell::Kind::Text && CharacterCount(s.textOf(c)) > kTextLength)
    return Fail(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
  return Done{};
}

// Builds one chart over the ranges of `sheets`; the library copies every text it is given.
Status AddChart(lxw_workbook* wb, lxw_worksheet* ws, const Chart& c,
                const std::vector<Worksheet>& sheets) {
  lxw_chart* chart =
      workbook_add_chart(wb, c.kind == ChartKind::Bar ? LXW_CHART_BAR : LXW_CHART_COLUMN);
  if (!chart) return Failure("the chart \"" + c.title + "\" could not be added");
  // Several areas as one reference: "=(Summary!$A$8:$A$9,Summary!$A$12:$A$13)".
  const auto formula = [&](const CellRange& range,
                           const std::vector<RowSpan>& rows) -> std::optional<std::string> {
    if (range.sheet < 1 || static_cast<size_t>(range.sheet) > sheets.size()) return std::nullopt;
    const std::string& name = sheets[static_cast<size_t>(range.sheet) - 1].name;
    const auto areas = AreasOf(range, rows);
    if (areas.size() == 1) return RangeFormula(range, name, c.sheetQuotes);
    std::string joined = "=(";
    for (const CellRange& area : areas) {
      if (joined.size() > 2) joined += ",";
      joined += RangeFormula(area, name, c.sheetQuotes).substr(1);
    }
    return joined + ")";
  };
  for (const auto& s : c.series) {
    // Keys go in with the rest of the legend when the chart is packed (WithLegendKeys).
    if (s.legend == LegendEntry::KeyOnly) continue;
    const auto categories = formula(s.categories, s.rows), values = formula(s.values, s.rows);
    lxw_chart_series* series = categories && values
                                   ? chart_add_series(chart, categories->c_str(), values->c_str())
                                   : nullptr;
    if (!series) return Failure("a series of the chart \"" + c.title + "\" could not be added");
    chart_series_set_name(series, s.name.c_str());
    if (s.color != 0) {
      lxw_chart_fill fill = {};
      fill.color = s.color;
      chart_series_set_fill(series, &fill);
    }
    if (!s.pointColors.empty()) {
      // The library copies the points; these only need to live through the call.
      std::vector<lxw_chart_fill> fills(s.pointColors.size());
      std::vector<lxw_chart_point> points(s.pointColors.size());
      std::vector<lxw_chart_point*> list;
      for (size_t i = 0; i < points.size(); ++i) {
        fills[i].color = s.pointColors[i];
        if (s.pointColors[i] != 0) points[i].fill = &fills[i];
        list.push_back(&points[i]);
      }
      list.push_back(nullptr);
      if (lxw_error e = chart_series_set_points(series, list.data()); e != LXW_NO_ERROR)
        return Fail(e);
    }
  }
  chart_title_set_name(chart, c.title.c_str());
  // Amounts on the value axis read like the report's: 1,200,000 rather than 1200000.
  // (The library's x axis is a bar chart's value axis.)
  chart_axis_set_num_format(c.kind == ChartKind::Bar ? chart->x_axis : chart->y_axis,
                            c.valueFormat.c_str());
  if (c.kind == ChartKind::Bar) {
    // The first category at the top, the amounts still along the foot, and the categories' names
    // left of every bar, negative ones too.
    chart_axis_set_reverse(chart->y_axis);
    chart_axis_set_crossing_max(chart->y_axis);
    chart_axis_set_label_position(chart->y_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
  }
  chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  // 11 points, as the cells: a sheet printed at its least readable scale still prints the chart's
  // words at 8 points (a spreadsheet's own default, 10, would come out under it).
  lxw_chart_font text = {};
  text.size = 11;
  lxw_chart_font title = text;
  title.size = 12;
  title.bold = 1;
  chart_title_set_name_font(chart, &title);
  chart_axis_set_num_font(chart->x_axis, &text);
  chart_axis_set_num_font(chart->y_axis, &text);
  chart_legend_set_font(chart, &text);
  lxw_chart_options options = {};
  options.x_scale = c.width / 480.0;  // the library's default chart is 480 by 288 pixels
  options.y_scale = c.height / 288.0;
  lxw_error e = worksheet_insert_chart_opt(ws, static_cast<lxw_row_t>(c.row - 1),
                                           static_cast<lxw_col_t>(c.column - 1), chart, &options);
  if (e != LXW_NO_ERROR) return Fail(e);
  return Done{};
}

// The sheet's links as <hyperlink> elements: a location within the workbook, no relationship.
// Written here rather than by the library, which would hold a cell, a shared text and the link
// for each until the save.
Status LinksXml(const Worksheet& s, const std::vector<Worksheet>& sheets, std::string& xml) {
  xml.clear();
  if (s.links.empty()) return Done{};
  auto links = s.links;
  // One link a cell, the last given; in row and column order.
  std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) {
    return std::pair(a.row, a.column) < std::pair(b.row, b.column);
  });
  auto attribute = [&](std::string_view text) { AppendXmlEscaped(xml, text, XmlQuote::Escaped); };
  xml += "<hyperlinks>";
  for (size_t i = 0; i < links.size(); ++i) {
    const auto& link = links[i];
    if (i + 1 < links.size() && links[i + 1].row == link.row && links[i + 1].column == link.column)
      continue;
    if (link.targetSheet < 1 || static_cast<size_t>(link.targetSheet) > sheets.size())
      return Failure("a link on sheet " + s.name + " names no sheet of the workbook");
    const std::string location =
        SheetReference(sheets[static_cast<size_t>(link.targetSheet) - 1].name,
                       SheetQuotes::Always) +
        CellName(link.targetRow, link.targetColumn);
    xml += "<hyperlink ref=\"";
    AppendCellName(xml, link.row, link.column);
    xml += "\" location=\"";
    attribute(location);
    xml += "\" display=\"";
    attribute(location);
    xml += "\"/>";
  }
  xml += "</hyperlinks>";
  return Done{};
}

// What the library cannot write of a chart: lines over its columns, keys in its legend.
bool NeedsRewrite(const Chart& c) {
  return c.kind == ChartKind::ColumnWithLine ||
         std::any_of(c.series.begin(), c.series.end(),
                     [](const ChartSeries& s) { return s.legend == LegendEntry::KeyOnly; });
}

std::optional<std::string> RewrittenChart(const std::string& xml, const Chart& c) {
  std::optional<std::string> out = xml;
  if (c.kind == ChartKind::ColumnWithLine) out = LinesFromLaterSeries(*out);
  std::vector<LegendKey> keys;
  for (const auto& s : c.series)
    if (s.legend == LegendEntry::KeyOnly) keys.push_back({s.name, s.color});
  if (out && !keys.empty()) out = WithLegendKeys(*out, keys);
  return out;
}

// The library has written every part but the cells: they go into the sheet parts here, each
// compressed on up to four cores, and the charts the library cannot write whole are rewritten.
Status PackCells(const std::filesystem::path& temp, const std::vector<Worksheet>& sheets,
                 const std::vector<std::int32_t>& styleOf, const std::vector<MergeFills>& fills,
                 const std::map<int, const Chart*>& rewrittenCharts) {
  std::map<std::string, size_t> sheetParts;
  for (size_t i = 0; i < sheets.size(); ++i)
    sheetParts["xl/worksheets/sheet" + std::to_string(i + 1) + ".xml"] = i;
  std::map<std::string, const Chart*> chartParts;
  for (const auto& [n, chart] : rewrittenCharts)
    chartParts["xl/charts/chart" + std::to_string(n) + ".xml"] = chart;

  // What went wrong, said as the part of the save it stopped.
  const auto notPacked = [](const Status& step) {
    return Failure("the workbook could not be packed: " + step.failure().text);
  };
  std::vector<ZipPart> parts;
  if (Status read = ReadZipParts(
          temp,
          [&](const std::string& name) { return sheetParts.count(name) || chartParts.count(name); },
          parts);
      !read)
    return notPacked(read);
  const unsigned threads = CompressionThreads();
  size_t packed = 0;
  std::string links;
  for (ZipPart& part : parts) {
    if (!part.text) continue;
    part.deflated = true;
    Status done = Done{};
    if (auto sheet = sheetParts.find(part.name); sheet != sheetParts.end()) {
      const size_t i = sheet->second;
      try {
        done = LinksXml(sheets[i], sheets, links);
        if (done)
          done =
              PackSheetPart(*part.text, sheets[i], styleOf, fills[i], links, threads, part.packed);
      } catch (const std::exception& e) {
        done = Failure(e.what());
      }
    } else {
      const auto rewritten = RewrittenChart(*part.text, *chartParts.at(part.name));
      if (!rewritten) return Failure("the chart part " + part.name + " could not be rewritten");
      done = DeflatePieces(
          1, [&](size_t, std::string& text) { text = *rewritten; }, 1, part.packed);
    }
    if (!done) return notPacked(done);
    part.text.reset();
    ++packed;
  }
  // A sheet's cells or a chart's lines must not go missing without a word.
  if (packed != sheetParts.size() + chartParts.size())
    return Failure("the workbook could not be packed: a sheet or chart part is missing");
  if (Status written = WriteZipParts(temp, parts); !written)
    return Failure("the workbook could not be written: " + written.failure().text);
  return Done{};
}

// The sheet's tables; the library writes their parts, the cells come with the others.
Status AddTables(lxw_worksheet* ws, const Worksheet& s) {
  for (const auto& t : s.tables) {
    if (t.columns.empty() || t.lastRow <= t.firstRow)
      return Failure("the table " + t.name + " on sheet " + s.name +
                     " has no rows under its names");
    // The library takes the texts as char*, and copies them.
    std::vector<std::string> headers = t.columns;
    std::vector<lxw_table_column> columns(headers.size());
    std::vector<lxw_table_column*> list;
    for (size_t c = 0; c < headers.size(); ++c) {
      columns[c] = {};
      columns[c].header = headers[c].data();
      list.push_back(&columns[c]);
    }
    list.push_back(nullptr);
    std::string name = t.name;
    lxw_table_options options = {};
    options.name = name.data();
    options.columns = list.data();
    const auto lastColumn =
        static_cast<lxw_col_t>(t.firstColumn - 1 + static_cast<int>(headers.size()) - 1);
    lxw_error e = worksheet_add_table(ws, static_cast<lxw_row_t>(t.firstRow - 1),
                                      static_cast<lxw_col_t>(t.firstColumn - 1),
                                      static_cast<lxw_row_t>(t.lastRow - 1), lastColumn, &options);
    if (e != LXW_NO_ERROR) return Fail(e);
  }
  return Done{};
}

}  // namespace

Status WorkbookWriter::save(const std::filesystem::path& target) const {
  return WriteReplacing(target, "the workbook",
                        [this](const std::filesystem::path& temp) { return writeTo(temp); });
}

Status WorkbookWriter::writeTo(const std::filesystem::path& temp) const {
  // The library is given no cells (PackCells writes them), so its constant-memory mode would gain
  // nothing and hold a temporary file open per sheet: a thousand sheets would meet the open-file
  // limit. Without it each sheet's part is written and closed in turn.
  std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new(Utf8OfPath(temp).c_str()));
  if (!wb) return Failure("the workbook could not be created");
  // The library copies the texts, but takes them as char*.
  DocumentProperties texts = properties_;
  {
    lxw_doc_properties properties = {};
    if (created_) properties.created = static_cast<time_t>(*created_);
    auto text = [](std::string& t) { return t.empty() ? nullptr : t.data(); };
    properties.title = text(texts.title);
    properties.subject = text(texts.subject);
    properties.author = text(texts.author);
    properties.company = text(texts.company);
    properties.comments = text(texts.comments);
    workbook_set_properties(wb.get(), &properties);
  }
  FormatCache formats(wb.get(), styles_);
  std::vector<std::int32_t> styleOf(styles_.size(), -1);
  std::vector<MergeFills> fills(sheets_.size());
  // The library numbers its chart parts in the order the charts are added.
  std::map<int, const Chart*> rewrittenCharts;
  int chartNumber = 0;

  for (size_t i = 0; i < sheets_.size(); ++i) {
    const Worksheet& s = sheet(static_cast<int>(i) + 1);
    // The name was made valid and unique when it was given.
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), s.name.c_str());
    if (!ws) return Failure("the worksheet \"" + s.name + "\" could not be added");
    if (lxw_error e = ApplyPageSetup(ws, s.name, s.page); e != LXW_NO_ERROR) return Fail(e);
    std::vector<lxw_row_t> breaks;
    for (long long row : s.page.rowBreaks)
      if (row > 1) breaks.push_back(static_cast<lxw_row_t>(row - 1));
    if (!breaks.empty()) {
      breaks.push_back(0);  // the list ends with 0
      if (lxw_error e = worksheet_set_h_pagebreaks(ws, breaks.data()); e != LXW_NO_ERROR)
        return Fail(e);
    }
    std::vector<lxw_col_t> columnBreaks;
    for (int column : s.page.columnBreaks)
      if (column > 1) columnBreaks.push_back(static_cast<lxw_col_t>(column - 1));
    if (!columnBreaks.empty()) {
      columnBreaks.push_back(0);
      if (lxw_error e = worksheet_set_v_pagebreaks(ws, columnBreaks.data()); e != LXW_NO_ERROR)
        return Fail(e);
    }
    for (const auto& [column, width] : s.columnWidths)
      worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1),
                           static_cast<lxw_col_t>(column - 1), width, nullptr);

    // Each cell within the format's limits; format numbers as the library gives them, in the
    // order the cells first use them.
    for (const Cell& c : s.cells) {
      if (Status fits = LimitProblem(s, c); !fits) return fits;
      if (styleOf[c.style] < 0) {
        lxw_format* format = formats.get(c.style);
        styleOf[c.style] = format ? lxw_format_get_xf_index(format) : 0;
      }
    }
    for (std::uint32_t style : s.streamedStyles)
      if (style < styleOf.size() && styleOf[style] < 0) {
        lxw_format* format = formats.get(style);
        styleOf[style] = format ? lxw_format_get_xf_index(format) : 0;
      }
    // The library keeps the merged ranges; the cells they cover are written with the others.
    auto merges = s.merges;
    std::sort(merges.begin(), merges.end(), [](const auto& a, const auto& b) {
      return std::pair(a.row, a.firstColumn) < std::pair(b.row, b.firstColumn);
    });
    for (const auto& m : merges) {
      const Cell wanted(m.row, m.firstColumn);
      auto first = std::lower_bound(s.cells.begin(), s.cells.end(), wanted, Before);
      const std::uint32_t style =
          first != s.cells.end() && !Before(wanted, *first) ? first->style : 0;
      lxw_format* format = formats.get(style);
      lxw_error e = worksheet_merge_range(
          ws, static_cast<lxw_row_t>(m.row - 1), static_cast<lxw_col_t>(m.firstColumn - 1),
          static_cast<lxw_row_t>(m.row - 1), static_cast<lxw_col_t>(m.lastColumn - 1), "", format);
      if (e != LXW_NO_ERROR) return Fail(e);
      fills[i][m.row].push_back({m.firstColumn, m.lastColumn, format ? styleOf[style] : 0});
    }
    for (const auto& cf : s.conditionalFormats) {
      lxw_conditional_format rule = {};
      rule.type = LXW_CONDITIONAL_TYPE_FORMULA;
      std::string formula = "=" + cf.formula;
      rule.value_string = formula.data();
      rule.format = formats.get(cf.style);
      lxw_error e = worksheet_conditional_format_range(
          ws, static_cast<lxw_row_t>(cf.firstRow - 1), static_cast<lxw_col_t>(cf.firstColumn - 1),
          static_cast<lxw_row_t>(cf.lastRow - 1), static_cast<lxw_col_t>(cf.lastColumn - 1), &rule);
      if (e != LXW_NO_ERROR) return Fail(e);
    }
    if (Status added = AddTables(ws, s); !added) return added;
    for (const auto& c : s.charts) {
      if (Status added = AddChart(wb.get(), ws, c, sheets_); !added) return added;
      ++chartNumber;
      if (NeedsRewrite(c)) rewrittenCharts[chartNumber] = &c;
    }
  }
  lxw_error e = workbook_close(wb.release());
  if (e != LXW_NO_ERROR) return Fail(e);
  return PackCells(temp, sheets_, styleOf, fills, rewrittenCharts);
}

}  // namespace tallis
