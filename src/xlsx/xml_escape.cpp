/*
 * Appends `text` to `out` one byte at a time, turning &, < and > into entities always and " only
 * when `quote` is Escaped; every other byte, including ', is copied unchanged.
 */
#include "xlsx/xml_escape.h"

namespace tallis {

void AppendXmlEscaped(std::string& out, std::string_view text, XmlQuote quote) {
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && quote == XmlQuote::Escaped)
      out += "&quot;";
    else
      out += c;
  }
}

}  // namespace tallis
