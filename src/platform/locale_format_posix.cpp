// The locale of POSIX systems: LC_TIME and LC_PAPER through the C library.
#include <langinfo.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "platform/locale_format.h"

namespace tallis {
namespace {

// Sets `category` from the environment for the life of the object and names the locale chosen.
class EnvironmentLocale {
 public:
  explicit EnvironmentLocale(int category)
      : category_(category), previous_(std::setlocale(category, nullptr)) {
    const char* chosen = std::setlocale(category, "");
    if (chosen) name_ = chosen;
    set_ = chosen != nullptr;
  }
  ~EnvironmentLocale() { std::setlocale(category_, previous_.c_str()); }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;
  const char* name() const { return set_ ? name_.c_str() : nullptr; }

 private:
  int category_;
  std::string previous_;
  std::string name_;
  bool set_ = false;
};

}  // namespace

std::string SystemShortDatePicture() {
  EnvironmentLocale locale(LC_TIME);
  // The C locale's month-first date is no one's choice: the company file's country decides.
  if (LocaleStatesNoPreference(locale.name())) return {};
  return PictureFromStrftime(nl_langinfo(D_FMT));
}

std::optional<PaperSize> SystemPaperSize() {
#if defined(__GLIBC__) && defined(LC_PAPER)
  EnvironmentLocale locale(LC_PAPER);
  if (LocaleStatesNoPreference(locale.name())) return std::nullopt;
  // glibc answers these two as integers in the pointer's place.
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  return PaperOfSize(width, height);
#else
  return std::nullopt;
#endif
}

}  // namespace tallis
