#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

constexpr const char* kReplaced = "\xEF\xBF\xBD";  // U+FFFD

TEST(TextCodec, WhatXmlCannotHoldIsReplaced) {
  const std::string r = kReplaced;
  struct Case {
    std::string text;
    std::string replaced;  // controls replaced
    std::string kept;      // controls kept
  } cases[] = {
      {"Bistro North", "Bistro North", "Bistro North"},
      {"Caf\xC3\xA9 \xF0\x9F\x8D\xB2", "Caf\xC3\xA9 \xF0\x9F\x8D\xB2",
       "Caf\xC3\xA9 \xF0\x9F\x8D\xB2"},
      {"a\tb\nc\rd", "a\tb\nc\rd", "a\tb\nc\rd"},  // the three controls XML holds
      {"a\x01"
       "b\x1F",
       "a" + r + "b" + r,
       "a\x01"
       "b\x1F"},  // other controls
      {std::string("a\0b", 3), "a" + r + "b", std::string("a\0b", 3)},
      {"caf\xE9", "caf" + r, "caf" + r},                        // Windows-1252, not UTF-8
      {"\xC3", r, r},                                           // cut short
      {"\xC0\xAF", r + r, r + r},                               // overlong
      {"\xED\xA0\x80!", r + r + r + "!", r + r + r + "!"},      // a lone surrogate
      {"\xEF\xBF\xBE|\xEF\xBF\xBF", r + "|" + r, r + "|" + r},  // U+FFFE, U+FFFF
      {"\xF4\x90\x80\x80", r + r + r + r, r + r + r + r},       // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlSafeText(c.text, XmlControls::Replace), c.replaced) << c.text;
    EXPECT_EQ(IsXmlSafe(c.text, XmlControls::Replace), c.replaced == c.text) << c.text;
    EXPECT_EQ(XmlSafeText(c.text, XmlControls::Keep), c.kept) << c.text;
    EXPECT_EQ(IsXmlSafe(c.text, XmlControls::Keep), c.kept == c.text) << c.text;
  }
}

TEST(TextCodec, ControlCharactersAreShownAsEscapes) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"N101\tBistro", "N101\\tBistro"},
      {"Line\r\nfeed", "Line\\r\\nfeed"},
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},  // clear screen, bell
      {"del\x7F", "del\\x7F"},
      {"c1\xC2\x9B"
       "31m",
       "c1\\u009B31m"},  // the one-byte CSI
      {"abc\xE2\x80\xAE"
       "fed",
       "abc\\u202Efed"},                                       // right-to-left override
      {"caf\xE9", "caf\\xE9"},                                 // not UTF-8
      {"x\xEF\xBF\xBF", "x\\uFFFF"},                           // not a character
      {"Caf\xC3\xA9 C:\\Reports", "Caf\xC3\xA9 C:\\Reports"},  // printable: as it is
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.shown;
}

TEST(TextCodec, CaseIsFoldedInLatinGreekAndCyrillic) {
  struct Case {
    std::string text, folded;
  } cases[] = {
      {"AB1 n101", "ab1 n101"},
      {"\xC3\x89LAN", "\xC3\xA9lan"},  // É
      {"\xC5\x81\xC3\x93"
       "D\xC5\xB9",
       "\xC5\x82\xC3\xB3"
       "d\xC5\xBA"},                             // ŁÓDŹ
      {"\xC5\xB8", "\xC3\xBF"},                  // Ÿ
      {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},  // ΣΑ
      {"\xD0\x81\xD0\x96", "\xD1\x91\xD0\xB6"},  // ЁЖ
      {"\xC3\x97", "\xC3\x97"},                  // × has no case
      {"a\xFF", "a\xFF"},                        // bytes that are no text stay
  };
  for (const auto& c : cases) EXPECT_EQ(FoldedCase(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace tallis
