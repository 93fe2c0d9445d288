// The locale of Windows: the user's regional settings.
#include <windows.h>

#include <string>

#include "platform/locale_format.h"
#include "platform/wide_text_windows.h"

namespace tallis {

// The user's short-date setting is read into a buffer of 128 wide characters; a call that fails or
// writes no characters gives "", as a locale stating no preference does.
std::string SystemShortDatePicture() {
  wchar_t format[128] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, format, 128) <= 0) return {};
  return PictureFromWindowsFormat(Utf8OfWide(format));
}

std::optional<PaperSize> SystemPaperSize() {
  DWORD paper = 0;
  // With LOCALE_RETURN_NUMBER the number is written into the DWORD, lent as a buffer of 2 wide
  // characters (4 bytes / 2).
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<wchar_t*>(&paper), sizeof paper / sizeof(wchar_t)) <= 0)
    return std::nullopt;
  // Any paper code other than these two gives no answer.
  if (paper == 1) return PaperSize::Letter;  // DMPAPER_LETTER
  if (paper == 9) return PaperSize::A4;      // DMPAPER_A4
  return std::nullopt;
}

}  // namespace tallis
