#pragma once
// Where an .xls workbook holds formulas. FreeXL gives formula cells as empty; without this list a
// budget computed by a formula would silently read as 0.
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace tallis {

// Per worksheet (in the order of the workbook's sheet list), the (row, column) of each formula
// cell, both from 0. Reads the compound file and its BIFF records itself; a damaged file gives
// what could be found.
std::vector<std::set<std::pair<std::uint32_t, std::uint32_t>>> XlsFormulaCells(
    std::string_view file);

}  // namespace tallis
