#pragma once
// The user's short-date format as an upper-case Windows-style picture (DD/MM/YYYY, M/D/YY ...).
#include <string>

namespace tallis {

class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
  // Upper-case short-date picture; "" when nothing is known.
  virtual std::string shortDateFormat() = 0;
  // Stores the program's own per-user date format; the operating system's setting is untouched.
  virtual void setProgramDateFormat(const std::string& picture) = 0;
};

// Turns a POSIX strftime date format (%d/%m/%Y, %m/%d/%y, %F ...) into a Windows-style picture.
std::string PictureFromStrftime(const std::string& format);

// Reads LC_TIME / LC_ALL / LANG through the C library; the program's own format, once set, is
// kept in a small file in the per-user configuration folder and wins.
class SystemLocaleSource : public LocaleSource {
 public:
  std::string shortDateFormat() override;
  void setProgramDateFormat(const std::string& picture) override;
};

// Fixed answer, for tests and the headless runner's fixtures.
class FixedLocaleSource : public LocaleSource {
 public:
  explicit FixedLocaleSource(std::string picture) : picture_(std::move(picture)) {}
  std::string shortDateFormat() override { return picture_; }
  void setProgramDateFormat(const std::string& picture) override {
    picture_ = picture;
    stored_ = picture;
  }
  const std::string& stored() const { return stored_; }

 private:
  std::string picture_;
  std::string stored_;
};

}  // namespace tallis
