#pragma once
// Windows-1252 <-> UTF-8 for the files that the original wrote in the system code page.
#include <optional>
#include <string>
#include <string_view>

namespace tallis {

// ASCII letters in upper case; other bytes as they are.
std::string UpperText(std::string text);

// Letters of the Latin, Greek and Cyrillic alphabets in lower case, so that texts differing only
// in case compare equal; everything else as it is.
std::string FoldedCase(std::string_view text);

bool IsValidUtf8(std::string_view bytes);
// The code point in UTF-8 at the end of `out`.
void AppendUtf8(std::string& out, char32_t cp);
std::string Windows1252ToUtf8(std::string_view bytes);
// Nothing when a character has no Windows-1252 form.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// What XML 1.0 cannot hold: a malformed UTF-8 byte, a surrogate, U+FFFE, U+FFFF, and control
// characters other than tab, line feed and carriage return unless `controls` keeps them (for texts
// whose writer escapes them).
enum class XmlControls { Replace, Keep };
bool IsXmlSafe(std::string_view text, XmlControls controls);
// The text with each of those replaced by U+FFFD; equal to the text when none was.
std::string XmlSafeText(std::string_view text, XmlControls controls);

// The text as a terminal may show it: control characters (C0, DEL, C1, the bidirectional
// controls), U+FFFE, U+FFFF and malformed bytes as visible escapes ("\t", "\x01", "\u202E"), so
// that nothing read from a file can move the cursor or change the terminal.
std::string VisibleText(std::string_view text);

}  // namespace tallis
