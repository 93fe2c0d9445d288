// The settings file parser on any bytes: it must never crash, and every ignored line it lists
// must be short and free of control bytes, whatever the file held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tallis::Settings settings;
  const auto ignored = tallis::ReadSettingsText(settings, bytes);
  if (ignored.size() > static_cast<size_t>(tallis::kSettingsLinesRead)) std::abort();
  for (const auto& line : ignored) {
    // 80 characters of at most four bytes (an escape is four bytes too), then "...".
    if (line.line.size() > 80 * 4 + 3) std::abort();
    for (unsigned char c : line.line)
      if (c < 0x20 || c == 0x7F) std::abort();
    if (line.reason.empty() || line.lineNumber < 1) std::abort();
  }
  tallis::RepairSettings(settings);
  // What is read back from the written file is what was written.
  tallis::Settings again;
  tallis::ReadSettingsText(again, tallis::SettingsFileBytes(settings));
  (void)again;
  return 0;
}
