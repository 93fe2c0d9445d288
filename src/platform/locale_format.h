#pragma once
// The user's short-date format as an upper-case Windows-style picture (DD/MM/YYYY, M/D/YY ...).
#include <optional>
#include <string>

#include "platform/date.h"

namespace tallis {

enum class PaperSize { A4, Letter };

// True when the locale named `name` (as setlocale answers; null when it could not be set) states no
// real preference: C, POSIX and C.UTF-8 only carry the C library's month-first default.
bool LocaleStatesNoPreference(const char* name);

// The day order a company file's DataFileCountry writes: day first unless the country writes the
// month first.
DateOrder DateOrderOfCountry(const std::string& country);

// The paper a company file's country prints on: Letter in the US and Canada, else A4.
PaperSize PaperOfCountry(const std::string& country);

// The paper of a page measuring `widthMm` by `heightMm` (as LC_PAPER states it).
std::optional<PaperSize> PaperOfSize(int widthMm, int heightMm);

// The operating system's short-date picture for the user ("" when its locale states no preference)
// and its paper: the C library's LC_TIME and LC_PAPER on POSIX systems, the user's regional
// settings on Windows.
std::string SystemShortDatePicture();
std::optional<PaperSize> SystemPaperSize();

// Turns a Windows short-date format (d/MM/yyyy, M/d/yy, dd.MM.yyyy ...) into an upper-case picture.
std::string PictureFromWindowsFormat(const std::string& format);

class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
  // Upper-case short-date picture; "" when nothing is known or the locale states no preference.
  virtual std::string shortDateFormat() = 0;
  // The locale's paper; none when it states no preference.
  virtual std::optional<PaperSize> paperSize() { return std::nullopt; }
  // Stores the program's own per-user date format; the operating system's setting is untouched.
  virtual void setProgramDateFormat(const std::string& picture) = 0;
};

// Turns a POSIX strftime date format (%d/%m/%Y, %m/%d/%y, %F ...) into a Windows-style picture.
std::string PictureFromStrftime(const std::string& format);

// Reads the system's locale (SystemShortDatePicture); the program's own format, once set, is
// kept in the file "date-format" of the per-user configuration folder and wins.
class SystemLocaleSource : public LocaleSource {
 public:
  std::string shortDateFormat() override;
  std::optional<PaperSize> paperSize() override;
  void setProgramDateFormat(const std::string& picture) override;
};

// Fixed answer, for tests and the headless runner's fixtures.
class FixedLocaleSource : public LocaleSource {
 public:
  explicit FixedLocaleSource(std::string picture, std::optional<PaperSize> paper = std::nullopt)
      : picture_(std::move(picture)), paper_(paper) {}
  std::string shortDateFormat() override { return picture_; }
  std::optional<PaperSize> paperSize() override { return paper_; }
  void setProgramDateFormat(const std::string& picture) override {
    picture_ = picture;
    stored_ = picture;
  }
  const std::string& stored() const { return stored_; }

 private:
  std::string picture_;
  std::optional<PaperSize> paper_;
  std::string stored_;
};

}  // namespace tallis
