#pragma once
// Windows-1252 <-> UTF-8 for the files that the original wrote in the system code page.
#include <optional>
#include <string>
#include <string_view>

namespace tallis {

// ASCII letters in upper case; other bytes as they are.
std::string UpperText(std::string text);

bool IsValidUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);
// Nothing when a character has no Windows-1252 form.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

}  // namespace tallis
