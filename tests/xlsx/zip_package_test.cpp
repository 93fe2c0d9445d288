/*
 * Tests the zip package code. DeflatePieces compresses a part given as numbered pieces that a
 * callback fills, and WriteZipParts writes a list of parts, deflated or stored, in order.
 * ReadZipParts reopens a package: parts its predicate picks are read out as text, and the rest are
 * kept compressed. The failure test checks that a missing file, a bad path and an exception thrown
 * from a piece callback all come back as failure texts.
 */
#include "xlsx/zip_package.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"

namespace tallis {
namespace {

// Pieces compressed on their own, on several threads, read back as one part by another zip
// reader; a part kept stored and the parts' order come through as written.
TEST(ZipPackage, PiecesJoinIntoOnePart) {
  test::TempFolder folder;
  const auto path = folder / "p.zip";
  auto piece = [](size_t i) {
    std::string text;
    // Piece i numbers its cells from i*3000, so the seven pieces together form one unbroken
    // sequence. Comparing against whole checks the pieces were joined in index order.
    for (int k = 0; k < 3000; ++k) text += "<c r=\"A" + std::to_string(i * 3000 + k) + "\"/>";
    return text;
  };
  std::string whole;
  for (size_t i = 0; i < 7; ++i) whole += piece(i);

  std::vector<ZipPart> parts(3);
  parts[0].name = "first.xml";
  ASSERT_TRUE(test::Succeeded(DeflatePieces(
      1, [](size_t, std::string& t) { t = "<a/>"; }, 1, parts[0].packed)));
  parts[1].name = "xl/worksheets/sheet1.xml";
  ASSERT_TRUE(test::Succeeded(DeflatePieces(
      7, [&](size_t i, std::string& t) { t = piece(i); }, 3, parts[1].packed)));
  // packed.size holds the uncompressed length. The repeated markup compresses to under a quarter
  // of it.
  EXPECT_EQ(parts[1].packed.size, whole.size());
  EXPECT_LT(parts[1].packed.data.size(), whole.size() / 4);
  parts[2].name = "stored.txt";
  // A stored part is given with its data, size and crc filled in by the caller.
  parts[2].deflated = false;
  parts[2].packed.data = "as it is";
  parts[2].packed.size = 8;
  parts[2].packed.crc = 0x964E24B3u;  // crc32 of "as it is", by Python's zlib
  ASSERT_TRUE(test::Succeeded(WriteZipParts(path, parts)));

  EXPECT_EQ(test::ZipPart(path, "first.xml"), "<a/>");
  EXPECT_EQ(test::ZipPart(path, "xl/worksheets/sheet1.xml"), whole);
  EXPECT_EQ(test::ZipPart(path, "stored.txt"), "as it is");

  std::vector<ZipPart> read;
  ASSERT_TRUE(test::Succeeded(ReadZipParts(
      path, [](const std::string& n) { return n == "first.xml"; }, read)));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].name, "first.xml");
  EXPECT_EQ(read[0].text, "<a/>");  // read out to be replaced
  EXPECT_TRUE(read[0].packed.data.empty());
  EXPECT_EQ(read[1].name, "xl/worksheets/sheet1.xml");
  EXPECT_FALSE(read[1].text);
  // An unpicked part has no text and keeps its compressed bytes and crc exactly as written.
  EXPECT_EQ(read[1].packed.data, parts[1].packed.data);  // left compressed, byte for byte
  EXPECT_EQ(read[1].packed.crc, parts[1].packed.crc);
  EXPECT_FALSE(read[2].deflated);
}

TEST(ZipPackage, FailuresAreSaid) {
  test::TempFolder folder;
  std::vector<ZipPart> parts;
  EXPECT_EQ(test::FailureText(ReadZipParts(
                folder / "missing.zip", [](const std::string&) { return true; }, parts)),
            "the package could not be reopened");
  EXPECT_NE(test::FailureText(WriteZipParts(folder / "no" / "such" / "folder.zip", parts)), "");
  DeflatedPart out;
  EXPECT_EQ(test::FailureText(DeflatePieces(
                3,
                [](size_t i, std::string&) {
                  // The exception thrown while filling piece 1 becomes the failure's text.
                  if (i == 1) throw std::runtime_error("no room");
                },
                2, out)),
            "no room");
}

}  // namespace
}  // namespace tallis
