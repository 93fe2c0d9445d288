#pragma once
// UTF-8 inside the program, UTF-16 at Windows' own calls.
#include <string>
#include <string_view>

namespace tallis {

std::wstring WideOfUtf8(std::string_view utf8);
std::string Utf8OfWide(std::wstring_view wide);
// One argument of a command line, quoted as CommandLineToArgvW and the C runtime take it apart.
std::wstring QuotedArgument(const std::wstring& argument);
// The text of a Windows error number, in UTF-8, without the trailing line break.
std::string WindowsErrorText(unsigned long error);

}  // namespace tallis
