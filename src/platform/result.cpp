/*
 * Turns a fault's place into text and joins it to the failure's words.
 */
#include "platform/result.h"

namespace tallis {

std::string FaultPlace::text() const {
  std::string out;
  const auto add = [&out](const char* label, const std::string& value) {
    if (value.empty()) return;
    if (!out.empty()) out += ", ";
    out += std::string(label) + " " + value;
  };
  add("file", file);
  add("sheet", sheet);
  add("cell", cell);
  add("table", table);
  add("record", record);
  return out;
}

std::string Failure::message() const {
  const std::string place = where.text();
  // "Bad cell" with a place gives "Bad cell (file a.xls, cell B2)", but text already holding the
  // place stays as it is.
  if (place.empty() || text.find(place) != std::string::npos) return text;
  return text + " (" + place + ")";
}

}  // namespace tallis
