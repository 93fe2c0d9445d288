// A total's double rule on a PDF page, measured as printed: poppler renders the page and reads
// where the figure above the rule sits; the rule must not cross it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/qt_app.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "ui/pdf_surface.h"

namespace tallis {
namespace {

constexpr int kDotsPerInch = 288;
constexpr double kPixelsPerPoint = kDotsPerInch / 72.0;

// Runs a poppler tool; false when it is not there or fails.
bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// The rows (in points from the top) where the page's pixels are dark across columns
// [x1, x2] points: the middle of each run of dark rows.
std::vector<double> DarkRows(const std::string& pgm, double x1, double x2) {
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, most = 0;
  in >> magic >> width >> height >> most;
  in.get();
  std::vector<unsigned char> pixels((std::istreambuf_iterator<char>(in)), {});
  std::vector<double> rows;
  if (magic != "P5" || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return rows;
  const int from = static_cast<int>(x1 * kPixelsPerPoint),
            to = static_cast<int>(x2 * kPixelsPerPoint);
  int runStart = -1;
  for (int y = 0; y <= height; ++y) {
    int dark = 0;
    for (int x = from; y < height && x < to; ++x)
      if (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] <
          160)
        ++dark;
    const bool line = y < height && dark * 2 > to - from;
    if (line && runStart < 0) runStart = y;
    if (!line && runStart >= 0) {
      rows.push_back((runStart + y - 1) / 2.0 / kPixelsPerPoint);
      runStart = -1;
    }
  }
  return rows;
}

TEST(PdfRules, ATotalsDoubleRuleRunsBelowTheFigureAboveIt) {
  test::App();
  test::TempFolder folder;
  const auto pdf = folder / "total.pdf";
  auto surface = OpenPdfSurface(pdf.string(), {PaperSize::A4, true, "Rules"});
  ASSERT_TRUE(surface);
  // A total's figure in a row from 100 to 115 points, its double rule at the row's foot, and
  // the rule running on past it to where nothing else is printed.
  PageText figure;
  figure.text = "(1,234,567)";
  figure.x = 100;
  figure.y = 100;
  figure.width = 100;
  figure.height = 15;
  figure.points = 11;
  figure.bold = true;
  figure.align = TextAlign::Right;
  surface->text(figure);
  surface->rule(100, 400, 115, RuleKind::Double);
  ASSERT_TRUE(test::Succeeded(surface->finish()));

  const QString base = QString::fromStdString((folder / "page").string());
  if (!RunTool("pdftoppm", {"-r", QString::number(kDotsPerInch), "-gray", "-f", "1", "-l", "1",
                            QString::fromStdString(pdf.string()), base}) ||
      !RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), base + ".html"}))
    GTEST_SKIP() << "poppler-utils are not installed";
  std::string pgm = base.toStdString() + "-1.pgm";
  if (!std::ifstream(pgm)) pgm = base.toStdString() + "-01.pgm";
  std::ifstream html(base.toStdString() + ".html");
  const QString words =
      QString::fromStdString(std::string(std::istreambuf_iterator<char>(html), {}));
  const auto word =
      QRegularExpression(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">\(1,234,567\))re")
          .match(words);
  ASSERT_TRUE(word.hasMatch()) << words.toStdString();
  const double textBottom = word.captured(2).toDouble();
  EXPECT_NEAR(textBottom, 115, 4);  // the figure sits on its row's foot

  // Both lines of the rule, found where no text is, lie at or below the figure's box.
  const std::vector<double> lines = DarkRows(pgm, 300, 390);
  ASSERT_EQ(lines.size(), 2u);
  for (double y : lines) EXPECT_GE(y, textBottom - 0.5) << "a line at " << y;
  EXPECT_NEAR(lines[0], 115, 0.5);
}

}  // namespace
}  // namespace tallis
