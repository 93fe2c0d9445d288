/*
 * Makes a wanted name into a sheet name by working on code points. The text is made XML-safe and
 * decoded; forbidden characters and apostrophes at either end become underscores. It is then cut
 * to the length limit counted in UTF-16 units. A numbered suffix is added until the case-folded
 * result matches no other name and not "history". Cutting whole code points never splits a
 * character.
 */
#include "xlsx/sheet_name.h"

#include <algorithm>
#include <optional>

#include "platform/text_codec.h"

namespace tallis {
namespace {

constexpr std::string_view kForbidden = "[]:*?/\\";

// The code points of valid UTF-8 text (XmlSafeText has made it so).
std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes; the inner loop stops at the text's end.
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    out += cp;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

size_t Utf16Units(const std::u32string& text) {
  size_t units = 0;
  // Code points from U+10000 take a surrogate pair, so each counts 2 toward the limit of 31.
  for (char32_t cp : text) units += cp >= 0x10000 ? 2 : 1;
  return units;
}

// Cut to at most `units` UTF-16 units, never inside a character.
void CutTo(std::u32string& text, size_t units) {
  while (Utf16Units(text) > units) text.pop_back();
}

}  // namespace

std::string SheetName(std::string_view wanted, int number, const std::vector<std::string>& others) {
  std::u32string name = CodePoints(XmlSafeText(wanted, XmlControls::Replace));
  for (char32_t& c : name)
    if (c < 0x80 && kForbidden.find(static_cast<char>(c)) != std::string_view::npos) c = '_';
  CutTo(name, kSheetNameLength);
  if (!name.empty() && name.front() == '\'') name.front() = '_';
  if (!name.empty() && name.back() == '\'') name.back() = '_';
  // With nothing left, number 3 gives "Sheet3".
  if (name.empty()) name = CodePoints("Sheet" + std::to_string(number));

  // The reserved name sits among the folded other names and is compared like them.
  std::vector<std::string> taken{"history"};
  for (const auto& other : others) taken.push_back(FoldedCase(other));
  auto isTaken = [&](const std::u32string& candidate) {
    return std::find(taken.begin(), taken.end(), FoldedCase(Utf8(candidate))) != taken.end();
  };
  std::u32string unique = name;
  // Each round cuts the base name afresh for the suffix; a taken 31-unit name becomes its first 27
  // units plus " (2)", then " (3)" if that is taken too.
  for (int k = 2; isTaken(unique); ++k) {
    const std::u32string suffix = CodePoints(" (" + std::to_string(k) + ")");
    unique = name;
    CutTo(unique, kSheetNameLength - suffix.size());
    unique += suffix;
  }
  return Utf8(unique);
}

}  // namespace tallis
