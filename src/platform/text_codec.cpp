/*
 * Converts and checks text through one strict UTF-8 decoder, NextCodePoint. It rejects truncated,
 * overlong, surrogate and out-of-range sequences and moves its index only on success. Each public
 * walker handles a rejected byte on its own: FoldedCase copies it, XmlSafeText replaces it with
 * U+FFFD, VisibleText escapes it, and IsValidUtf8 and Utf8ToWindows1252 fail. The Windows-1252
 * conversions differ from Latin-1 only in bytes 0x80..0x9F, which go through kHigh.
 */
#include "platform/text_codec.h"

#include <array>
#include <cstdint>

namespace tallis {

std::string UpperText(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
void AppendUtf8(std::string& out, char32_t cp) {
  // Example: U+00E9 takes the two-byte branch, giving 0xC0|(0xE9>>6)=0xC3 and
  // 0x80|(0xE9&0x3F)=0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

// 0x80..0x9F; the five unassigned bytes map to the C1 code points of the same value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one code point; nothing for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    cp = b & 0x07;
  } else {
    return std::nullopt;
  }
  // The last continuation byte is at i+extra, so it must lie inside the text; a lone 0xC3 at the
  // end is rejected.
  if (i + extra >= s.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms: 0xC0 0x80 decodes to 0, below the two-byte minimum of 0x80.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

// Lower case for the scripts a name is likely to be in: Latin, Greek and Cyrillic.
char32_t Lower(char32_t c) {
  // Latin-1 capitals U+00C0..U+00DE, except U+00D7, sit 0x20 below their small letters: U+00C0
  // becomes U+00E0.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  // Latin Extended-A pairs each capital with the small letter after it.
  const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // U+0100 is even and becomes U+0101, and U+0139 is odd and becomes U+013A.
  if ((evenPairs && c % 2 == 0) || (oddPairs && c % 2 == 1)) return c + 1;
  // U+0178's small letter lies outside the block, at U+00FF.
  if (c == 0x178) return 0xFF;
  // U+03A2 is skipped because it has no capital there.
  if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2)) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // These Cyrillic capitals have their small letters 0x50 higher: U+0401 becomes U+0451.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

}  // namespace

std::string FoldedCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    if (const auto cp = NextCodePoint(text, i)) {
      AppendUtf8(out, Lower(*cp));
    } else {
      // The malformed byte is copied as it is, and decoding resumes at the next byte.
      i = start + 1;
      out += text[start];
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (!NextCodePoint(bytes, i)) return false;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    // Every byte outside 0x80..0x9F maps to the code point of the same number, so 0xE9 gives
    // U+00E9.
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t{b});
  }
  return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto cp = NextCodePoint(utf8, i);
    if (!cp) return std::nullopt;
    // These code points are single bytes of the same value; anything else must be found in kHigh.
    if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
      out += static_cast<char>(*cp);
      continue;
    }
    bool found = false;
    for (size_t k = 0; k < kHigh.size(); ++k) {
      if (kHigh[k] == *cp) {
        // The entry's index plus 0x80 is the byte.
        out += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return out;
}

namespace {

bool IsXmlControl(char32_t cp) {
  return cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r';
}

// Characters that change how a terminal shows what follows.
bool IsTerminalControl(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E ||
         cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
         cp == 0xFFFE || cp == 0xFFFF;
}

void AppendHex(std::string& out, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Emits nibbles from the most significant down, so 0x1B with 2 digits gives "1B".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

}  // namespace

bool IsXmlSafe(std::string_view text, XmlControls controls) {
  // Most texts are plain ASCII: those are decided without decoding.
  bool plain = true;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // With Replace, any byte below 0x20 sends the text to the full check, even tab and line feed,
    // which that check then keeps.
    if (b >= 0x80 || (b < 0x20 && controls == XmlControls::Replace)) {
      plain = false;
      break;
    }
  }
  if (plain) return true;
  return XmlSafeText(text, controls) == text;
}

std::string XmlSafeText(std::string_view text, XmlControls controls) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    const auto cp = NextCodePoint(text, i);
    const bool fits = cp && *cp != 0xFFFE && *cp != 0xFFFF &&
                      (controls == XmlControls::Keep || !IsXmlControl(*cp));
    if (fits) {
      // Accepted sequences are copied as their original bytes rather than re-encoded, so an
      // unchanged text compares equal.
      out.append(text, start, i - start);
    } else {
      // "\xC3(" gives U+FFFD and then "(", because the bad lead byte is replaced without
      // swallowing what follows.
      if (!cp) i = start + 1;  // one malformed byte at a time
      AppendUtf8(out, 0xFFFD);
    }
  }
  return out;
}

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    const auto cp = NextCodePoint(text, i);
    if (!cp) {
      i = start + 1;
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[start]), 2);
    } else if (*cp == '\t') {
      out += "\\t";
    } else if (*cp == '\n') {
      out += "\\n";
    } else if (*cp == '\r') {
      out += "\\r";
    } else if (*cp < 0x80 && IsTerminalControl(*cp)) {
      out += "\\x";
      AppendHex(out, *cp, 2);
    } else if (IsTerminalControl(*cp)) {
      out += "\\u";
      AppendHex(out, *cp, 4);
    } else {
      out.append(text, start, i - start);
    }
  }
  return out;
}

}  // namespace tallis
