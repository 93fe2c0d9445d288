#pragma once
// Text as an XML part holds it: &, < and > as entities, and " too inside an attribute's value.
#include <string>
#include <string_view>

namespace tallis {

enum class XmlQuote { Kept, Escaped };

void AppendXmlEscaped(std::string& out, std::string_view text, XmlQuote quote = XmlQuote::Kept);

}  // namespace tallis
