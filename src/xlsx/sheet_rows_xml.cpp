/*
 * Writes a worksheet's cells as sheetData XML and packs the sheet part compressed. AppendRows
 * emits each row of cells and interleaves styled blank cells that fill the columns of merges; a
 * row with nothing written is removed. WrittenRange derives the dimension reference by the same
 * Writes rule. PackSheetPart splices that range, the rows and any links into a frame part. It
 * compresses the result with DeflatePieces in row-aligned pieces, or with DeflateInOrder when the
 * sheet streams rows.
 */
#include "xlsx/sheet_rows_xml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "xlsx/xml_escape.h"

namespace tallis {
namespace {

// A long long needs at most 20 characters, so 24 bytes always hold it.
void AppendInteger(std::string& out, long long value) {
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, end);
}

// Space, tab, newline, vertical tab, form feed and carriage return.
bool IsCSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// What a stored cell writes: texts and numbers always, a blank only with a format.
bool Writes(const Cell& c, const Worksheet& sheet, std::int32_t style) {
  switch (c.kind) {
    case Cell::Kind::Number:
    case Cell::Kind::Formula:
      return true;
    case Cell::Kind::Text:
      // Empty text with a style still writes, and AppendCell then emits a styled blank.
      return !sheet.textOf(c).empty() || style != 0;
    case Cell::Kind::Blank:
      break;
  }
  return style != 0;
}

// Leaves the element open for the caller to close with "/>" or content; style 0 writes no s
// attribute.
void OpenCell(std::string& out, long long row, int column, std::int32_t style) {
  out += "<c r=\"";
  AppendCellName(out, row, column);
  out += '"';
  if (style != 0) {
    out += " s=\"";
    AppendInteger(out, style);
    out += '"';
  }
}

void AppendBlank(std::string& out, long long row, int column, std::int32_t style) {
  OpenCell(out, row, column, style);
  out += "/>";
}

// Empty text and blank cells fall through to a self-closed blank, which Writes allows only when
// styled.
void AppendCell(std::string& out, const Cell& c, const Worksheet& sheet, std::int32_t style) {
  switch (c.kind) {
    case Cell::Kind::Number:
      AppendNumberCell(out, c.row, c.column, style, c.number);
      return;
    case Cell::Kind::Formula: {
      OpenCell(out, c.row, c.column, style);
      out += "><f>";
      AppendXmlEscaped(out, sheet.textOf(c));
      out += "</f><v>";
      AppendCellNumber(out, c.number);
      out += "</v></c>";
      return;
    }
    case Cell::Kind::Text: {
      const std::string_view text = sheet.textOf(c);
      if (text.empty()) break;
      AppendTextCell(out, c.row, c.column, style, text);
      return;
    }
    case Cell::Kind::Blank:
      break;
  }
  AppendBlank(out, c.row, c.column, style);
}

}  // namespace

void AppendNumberCell(std::string& out, long long row, int column, std::int32_t style,
                      double value) {
  OpenCell(out, row, column, style);
  out += "><v>";
  AppendCellNumber(out, value);
  out += "</v></c>";
}

void AppendTextCell(std::string& out, long long row, int column, std::int32_t style,
                    std::string_view text) {
  // Empty text writes nothing unless styled, and then a styled blank.
  if (text.empty()) {
    if (style != 0) AppendBlank(out, row, column, style);
    return;
  }
  OpenCell(out, row, column, style);
  // Spaces at either end are kept only when the element says so.
  out += IsCSpace(text.front()) || IsCSpace(text.back())
             ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
             : " t=\"inlineStr\"><is><t>";
  AppendCellText(out, text);
  out += "</t></is></c>";
}

void OpenRow(std::string& out, long long row) {
  out += "<row r=\"";
  AppendInteger(out, row);
  out += "\">";
}

// Besides escaping &, < and >, control characters other than tab and newline become _x00HH_, so a
// carriage return is written as _x000D_. An underscore that begins an _xHHHH_ pattern is written
// as _x005F_, so text "_x0041_" reads back as itself and not as "A".
void AppendCellText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A text that reads like an escape keeps its underscore escaped, so it is read back as written.
  auto looksEscaped = [&](size_t i) {
    // Needs seven characters from i: 'x' at i+1, four hex digits at i+2 to i+5 and '_' at i+6.
    if (i + 7 > text.size() || text[i + 1] != 'x' || text[i + 6] != '_') return false;
    for (size_t k = i + 2; k < i + 6; ++k)
      if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
    return true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '_' && looksEscaped(i)) {
      out += "_x005F_";
    } else if (ch == '&') {
      out += "&amp;";
    } else if (ch == '<') {
      out += "&lt;";
    } else if (ch == '>') {
      out += "&gt;";
    } else if (u < 0x20 && ch != '\t' && ch != '\n') {
      out += "_x00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
      out += '_';
    } else {
      out += ch;
    }
  }
}

void AppendCellNumber(std::string& out, double value) {
  char buf[40];
  // Sixteen significant digits in general form with the exponent letter uppercased, so 1e+20 is
  // written 1E+20.
  char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 16).ptr;
  for (char* p = buf; p != end; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  out.append(buf, end);
}

// Expects each row's cells together with columns ascending; styleOf maps a cell's style index to
// the style id written.
void AppendRows(std::string& out, std::span<const Cell> cells, const Worksheet& sheet,
                const std::vector<std::int32_t>& styleOf, const MergeFills& fills) {
  std::vector<std::pair<int, std::int32_t>> fillCells;
  for (size_t i = 0; i < cells.size();) {
    const long long row = cells[i].row;
    size_t end = i;
    while (end < cells.size() && cells[end].row == row) ++end;
    const size_t rowStart = out.size();
    out += "<row r=\"";
    AppendInteger(out, row);
    out += "\">";
    const size_t cellsStart = out.size();

    fillCells.clear();
    // Every column of a styled merge after its first becomes a blank fill cell in the merge's
    // style; a merge of columns 2 to 4 in style 5 gives (3,5) and (4,5).
    if (auto f = fills.find(row); f != fills.end())
      for (const MergeFill& m : f->second)
        if (m.style != 0)
          for (int col = m.firstColumn + 1; col <= m.lastColumn; ++col)
            fillCells.emplace_back(col, m.style);
    std::sort(fillCells.begin(), fillCells.end());

    size_t k = 0;
    for (; i < end; ++i) {
      const Cell& c = cells[i];
      const std::int32_t style = styleOf[c.style];
      // Fills left of this cell are written first, keeping columns ascending within the row.
      for (; k < fillCells.size() && fillCells[k].first < c.column; ++k)
        AppendBlank(out, row, fillCells[k].first, fillCells[k].second);
      const bool filled = k < fillCells.size() && fillCells[k].first == c.column;
      // A cell that writes itself, in its own style, takes precedence over a fill at its column;
      // otherwise the fill is written as a blank.
      if (Writes(c, sheet, style))
        AppendCell(out, c, sheet, style);
      else if (filled)
        AppendBlank(out, row, c.column, fillCells[k].second);
      if (filled) ++k;
    }
    // Fills right of the row's last stored cell.
    for (; k < fillCells.size(); ++k)
      AppendBlank(out, row, fillCells[k].first, fillCells[k].second);

    // Cutting back to rowStart removes the row's opening tag too.
    if (out.size() == cellsStart)
      out.resize(rowStart);  // nothing in the row is written
    else
      out += "</row>";
  }
}

// The bounding box of written cells, styled merge fills past their first column, and the streamed
// rows over columns 1 to their last. It is empty when lastRow stays 0; one cell gives "B3",
// otherwise a range such as "A1:D9".
std::string WrittenRange(const Worksheet& sheet, const std::vector<std::int32_t>& styleOf,
                         const MergeFills& fills) {
  long long firstRow = std::numeric_limits<long long>::max(), lastRow = 0;
  int firstColumn = std::numeric_limits<int>::max(), lastColumn = 0;
  auto take = [&](long long row, int first, int last) {
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstColumn = std::min(firstColumn, first);
    lastColumn = std::max(lastColumn, last);
  };
  for (const Cell& c : sheet.cells)
    if (Writes(c, sheet, styleOf[c.style])) take(c.row, c.column, c.column);
  for (const auto& [row, rowFills] : fills)
    for (const MergeFill& m : rowFills)
      if (m.style != 0 && m.lastColumn > m.firstColumn) take(row, m.firstColumn + 1, m.lastColumn);
  if (const StreamedRows* rows = sheet.streamed.get();
      rows && rows->lastRow() >= rows->firstRow() && rows->lastColumn() > 0) {
    take(rows->firstRow(), 1, rows->lastColumn());
    take(rows->lastRow(), 1, rows->lastColumn());
  }
  std::string range;
  if (lastRow == 0) return range;
  AppendCellName(range, firstRow, firstColumn);
  if (firstRow != lastRow || firstColumn != lastColumn) {
    range += ':';
    AppendCellName(range, lastRow, lastColumn);
  }
  return range;
}

// Fails before compressing unless the frame holds a dimension ref and a sheetData element, either
// self-closed or with a closing tag.
Status PackSheetPart(const std::string& frame, const Worksheet& sheet,
                     const std::vector<std::int32_t>& styleOf, const MergeFills& fills,
                     const std::string& links, unsigned threads, DeflatedPart& out) {
  const std::string dimensionOpen = "<dimension ref=\"";
  const size_t dimension = frame.find(dimensionOpen);
  const size_t dimensionEnd = frame.find('"', dimension + dimensionOpen.size());
  const size_t data = frame.find("<sheetData", dimensionEnd);
  if (dimension == std::string::npos || dimensionEnd == std::string::npos ||
      data == std::string::npos)
    return Failure("the sheet part has no place for its cells");
  size_t dataEnd;
  // Both "<sheetData/>" and "</sheetData>" are 12 characters long.
  if (frame.compare(data, 12, "<sheetData/>") == 0) {
    dataEnd = data + 12;
  } else {
    dataEnd = frame.find("</sheetData>", data);
    if (dataEnd == std::string::npos) return Failure("the sheet part has no place for its cells");
    dataEnd += 12;
  }
  const std::string range = WrittenRange(sheet, styleOf, fills);
  std::string before = frame.substr(0, dimension + dimensionOpen.size());
  // An empty sheet still gets A1 and a self-closed sheetData.
  before += range.empty() ? "A1" : range;
  // Keeps the frame between the ref's closing quote and sheetData; any cells the frame held are
  // dropped.
  before.append(frame, dimensionEnd, data - dimensionEnd);
  std::string after;
  if (range.empty()) {
    before += "<sheetData/>";
  } else {
    before += "<sheetData>";
    after = "</sheetData>";
  }
  // The links come after the cells' other elements, before the print options and margins.
  size_t linksAt = frame.find("<printOptions", dataEnd);
  // Links go before printOptions, or before pageMargins when there is none; with links and neither
  // element the part fails.
  if (linksAt == std::string::npos) linksAt = frame.find("<pageMargins", dataEnd);
  if (!links.empty() && linksAt == std::string::npos)
    return Failure("the sheet part has no place for its links");
  if (links.empty()) {
    after.append(frame, dataEnd);
  } else {
    after.append(frame, dataEnd, linksAt - dataEnd);
    after += links;
    after.append(frame, linksAt);
  }

  // Pieces of whole rows, large enough that compressing each on its own costs little.
  constexpr size_t kCellsPerPiece = 8192;
  const std::span<const Cell> cells(sheet.cells);
  std::vector<size_t> starts{0};
  // Each cut lands at least 8192 cells on and moves forward to the next row start, so no row spans
  // two pieces; 20000 cells in rows of 10 are cut at 8200 and 16400, giving three pieces.
  for (size_t at = kCellsPerPiece; at < cells.size(); at += kCellsPerPiece) {
    while (at < cells.size() && cells[at].row == cells[at - 1].row) ++at;
    if (at < cells.size()) starts.push_back(at);
  }
  starts.push_back(cells.size());
  // starts holds at least 0 and the cell count, so count is at least 1; with no cells the one
  // piece holds only `before` and `after`.
  const size_t count = starts.size() - 1;
  if (sheet.streamed) {
    // Held cells, then the streamed rows a piece at a time, into a file of working data.
    constexpr size_t kPieceBytes = size_t{1} << 20;
    sheet.streamed->restart();
    size_t held = 0;
    bool begun = false, streaming = true, ended = false;
    // Held pieces come first, the first one carrying `before`. Streamed text then follows about
    // kPieceBytes at a time. Once appendRows returns false, `after` ends that piece and the next
    // call returns false.
    return DeflateInOrder(
        [&](std::string& text) {
          if (ended) return false;
          if (!begun) text += before;
          begun = true;
          if (held < count) {
            AppendRows(text, cells.subspan(starts[held], starts[held + 1] - starts[held]), sheet,
                       styleOf, fills);
            ++held;
            return true;
          }
          text.reserve(kPieceBytes + kPieceBytes / 8);
          if (streaming) streaming = sheet.streamed->appendRows(text, kPieceBytes, styleOf);
          if (!streaming) {
            text += after;
            ended = true;
          }
          return true;
        },
        threads, out);
  }
  return DeflatePieces(
      count,
      [&](size_t i, std::string& text) {
        // Piece 0 begins with `before` and the last piece ends with `after`; a single piece gets
        // both.
        if (i == 0) text += before;
        // Reserves about 64 bytes a cell.
        text.reserve(text.size() + (starts[i + 1] - starts[i]) * 64);
        AppendRows(text, cells.subspan(starts[i], starts[i + 1] - starts[i]), sheet, styleOf,
                   fills);
        if (i + 1 == count) text += after;
      },
      threads, out);
}

}  // namespace tallis
