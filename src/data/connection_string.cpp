/*
 * Parses, looks up and quotes the key=value parts of a connection string. ParseConnectionString
 * keeps the parts in written order, and ConnectionStringValue returns the first part whose key
 * matches without case. QuoteConnectionValue braces any value the parser would otherwise split at
 * ";", read as braced, or trim at its ends.
 */
#include <cctype>

#include "data/connection.h"

namespace tallis {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// A stretch with no "=" before the next ";" is skipped, and a part with an empty key is dropped.
// After a braced value, anything up to the next ";" is discarded, and an unclosed brace takes the
// rest of the text. For example, "Driver={A}}B}; UID= x ;" gives Driver "A}B" and UID "x".
std::vector<ConnectionStringPart> ParseConnectionString(const std::string& text) {
  std::vector<ConnectionStringPart> parts;
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find('=', i);
    size_t semi = text.find(';', i);
    if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
      if (semi == std::string::npos) break;
      i = semi + 1;
      continue;
    }
    ConnectionStringPart part;
    part.key = Trim(text.substr(i, eq - i));
    size_t v = eq + 1;
    while (v < text.size() && text[v] == ' ') ++v;
    if (v < text.size() && text[v] == '{') {
      std::string value;
      size_t k = v + 1;
      for (; k < text.size(); ++k) {
        if (text[k] == '}') {
          if (k + 1 < text.size() && text[k + 1] == '}') {
            value += '}';
            ++k;
          } else {
            break;
          }
        } else {
          value += text[k];
        }
      }
      part.value = value;
      size_t next = text.find(';', k);
      i = next == std::string::npos ? text.size() : next + 1;
    } else {
      size_t end = semi == std::string::npos ? text.size() : semi;
      part.value = Trim(text.substr(v, end - v));
      i = end + 1;
    }
    if (!part.key.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

// The first match wins, and a missing key returns "", the same as an empty value.
std::string ConnectionStringValue(const std::vector<ConnectionStringPart>& parts,
                                  const std::string& key) {
  for (const auto& p : parts) {
    if (SameNoCase(p.key, key)) return p.value;
  }
  return {};
}

// Only spaces and tabs at either end force braces, because those are the characters Trim would
// strip.
std::string QuoteConnectionValue(const std::string& value) {
  bool needs = value.find_first_of(";{}") != std::string::npos ||
               (!value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                   value.front() == '\t' || value.back() == '\t'));
  if (!needs) return value;
  std::string quoted = "{";
  for (char c : value) {
    quoted += c;
    if (c == '}') quoted += '}';
  }
  return quoted + "}";
}

}  // namespace tallis
