#pragma once
// A sheet's cells as the <row> elements of its sheetData, written in the forms a spreadsheet
// program expects: texts inline, formulas with the value they show, numbers to 16 digits.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/deflate_pieces.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// The cells a merged range covers after its first are written blank in the first one's style.
struct MergeFill {
  int firstColumn, lastColumn;
  std::int32_t style;  // the format's place among the workbook's cell formats; 0: none
};
using MergeFills = std::map<long long, std::vector<MergeFill>>;  // by row

// A cell text: &, <, > as entities, control characters (but tab and line feed) as _xHHHH_, and the
// underscore of a literal "_xHHHH_" as _x005F_.
void AppendCellText(std::string& out, std::string_view text);
// A number as "%.16G" writes it.
void AppendCellNumber(std::string& out, double value);

// One cell as AppendRows writes it: a number; a text (left out when empty and unstyled).
void AppendNumberCell(std::string& out, long long row, int column, std::int32_t style,
                      double value);
void AppendTextCell(std::string& out, long long row, int column, std::int32_t style,
                    std::string_view text);
// The start and end of a <row> element.
void OpenRow(std::string& out, long long row);
inline void CloseRow(std::string& out) {
  out += "</row>";
}

// Appends the <row> elements of `cells`, which hold whole rows in row and column order.
// `styleOf[c.style]` is the cell's format number in the workbook; a blank without one is left out.
void AppendRows(std::string& out, std::span<const Cell> cells, const Worksheet& sheet,
                const std::vector<std::int32_t>& styleOf, const MergeFills& fills);

// The range the written cells span ("A1:O20", "B2"), empty when none is written.
std::string WrittenRange(const Worksheet& sheet, const std::vector<std::int32_t>& styleOf,
                         const MergeFills& fills);

// The sheet's part: `frame`, the part as written without its cells, with the cells' rows put in
// its sheetData, its dimension set and `links` (its <hyperlinks> element, or nothing) in their
// place, compressed in pieces on up to `threads` threads.
Status PackSheetPart(const std::string& frame, const Worksheet& sheet,
                     const std::vector<std::int32_t>& styleOf, const MergeFills& fills,
                     const std::string& links, unsigned threads, DeflatedPart& out);

}  // namespace tallis
