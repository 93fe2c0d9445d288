/*
 * Rewrites chart parts inside a saved workbook so that a column chart keeps its first series as
 * bars and shows the rest as a line chart on the same axes. DrawLaterSeriesAsLines opens the
 * archive, reads each chart part through ReadPart, reshapes its text with LinesFromLaterSeries and
 * stages it as a replacement. Nothing reaches the file until zip_close, and any early return
 * discards every staged change.
 */
#include "workbook/chart_lines.h"

#include <zip.h>

#include <memory>

namespace tallis {
namespace {

struct ZipDiscarder {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::optional<std::string> ReadPart(zip_t* zip, zip_int64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  // Entries without a known size, or over 16 MiB (1 << 24 bytes), are refused before any buffer is
  // made.
  if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE) || st.size > (1u << 24))
    return std::nullopt;
  std::unique_ptr<zip_file_t, ZipFileCloser> file(
      zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
  if (!file) return std::nullopt;
  std::string text(static_cast<size_t>(st.size), '\0');
  // A short read counts as failure, so a part is only used whole.
  if (zip_fread(file.get(), text.data(), st.size) != static_cast<zip_int64_t>(st.size))
    return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> LinesFromLaterSeries(const std::string& xml) {
  const std::string open = "<c:barChart>", close = "</c:barChart>";
  const size_t begin = xml.find(open);
  const size_t end = xml.find(close, begin);
  if (begin == std::string::npos || end == std::string::npos) return std::nullopt;
  if (xml.find("<c:barDir val=\"col\"/>", begin) > end) return std::nullopt;
  const size_t firstSeries = xml.find("<c:ser>", begin);
  const size_t firstEnd = xml.find("</c:ser>", firstSeries);
  if (firstSeries > end || firstEnd > end) return std::nullopt;
  // 8 is the length of "</c:ser>", so later points just past the first series.
  const size_t later = firstEnd + 8;
  const size_t axes = xml.find("<c:axId ", later);
  // A second series must come before the first axis id; with one series there is nothing to move.
  if (axes > end || xml.find("<c:ser>", later) > axes) return std::nullopt;

  std::string lineSeries = xml.substr(later, axes - later);
  // Column series may say how negative bars fill; a line series has no such element.
  for (size_t at; (at = lineSeries.find("<c:invertIfNegative")) != std::string::npos;)
    lineSeries.erase(at, lineSeries.find("/>", at) + 2 - at);
  // Runs from the first axId to the bar chart's end, so the bar chart and the line chart name the
  // same axes.
  const std::string axisIds = xml.substr(axes, end - axes);
  std::string out = xml.substr(0, later);
  out += axisIds;
  out += close;
  out += "<c:lineChart><c:grouping val=\"standard\"/><c:varyColors val=\"0\"/>";
  out += lineSeries;
  out += "<c:marker val=\"1\"/>";
  out += axisIds;
  out += "</c:lineChart>";
  out += xml.substr(end + close.size());
  return out;
}

std::string DrawLaterSeriesAsLines(const std::filesystem::path& workbook,
                                   const std::vector<int>& chartNumbers) {
  int error = 0;
  std::unique_ptr<zip_t, ZipDiscarder> zip(zip_open(workbook.c_str(), 0, &error));
  if (!zip) return "the workbook's charts could not be reopened";
  // The library reads the buffers when the archive is closed.
  std::vector<std::string> parts;
  // Reserving keeps each string at the same address as more are added, since every source points
  // into one until zip_close.
  parts.reserve(chartNumbers.size());
  for (int n : chartNumbers) {
    const std::string name = "xl/charts/chart" + std::to_string(n) + ".xml";
    const zip_int64_t index = zip_name_locate(zip.get(), name.c_str(), 0);
    const auto xml = index < 0 ? std::nullopt : ReadPart(zip.get(), index);
    const auto rewritten = xml ? LinesFromLaterSeries(*xml) : std::nullopt;
    if (!rewritten) return "the chart part " + name + " could not be rewritten";
    parts.push_back(*rewritten);
    zip_source_t* source =
        zip_source_buffer(zip.get(), parts.back().data(), parts.back().size(), 0);
    if (!source) return "the chart part " + name + " could not be rewritten";
    if (zip_file_replace(zip.get(), static_cast<zip_uint64_t>(index), source, 0) != 0) {
      zip_source_free(source);
      return "the chart part " + name + " could not be rewritten";
    }
  }
  if (zip_close(zip.get()) != 0) return "the workbook's charts could not be rewritten";
  (void)zip.release();  // closed
  return {};
}

}  // namespace tallis
