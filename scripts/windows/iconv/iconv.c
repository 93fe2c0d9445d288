/* iconv over MultiByteToWideChar / WideCharToMultiByte: to UTF-8 only, whole buffers at a time
   (FreeXL converts one string per call). */
#include "iconv.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* UTF-16LE input is copied straight into wchar_t, which is UTF-16 on Windows, instead of being
   passed through MultiByteToWideChar. */
enum { kUtf16Le = 1200 };

/* 0 means the name is not supported. "CP1252" gives 1252; "CP1252x" is refused because strtol
   stops before the end, as is any page Windows does not have installed. */
static int CodePageOf(const char* name) {
  if (_stricmp(name, "UTF-16LE") == 0) return kUtf16Le;
  if (_stricmp(name, "ASCII") == 0) return 20127;
  if (_stricmp(name, "MacRoman") == 0) return 10000;
  if (_stricmp(name, "UTF-8") == 0) return CP_UTF8;
  if (_strnicmp(name, "CP", 2) == 0 && name[2] >= '0' && name[2] <= '9') {
    char* end = NULL;
    long page = strtol(name + 2, &end, 10);
    if (*end == '\0' && page > 0 && page < 65536 && IsValidCodePage((UINT)page)) return (int)page;
  }
  return 0;
}

/* The descriptor is the code page number itself, so nothing is allocated and iconv_close has
   nothing to free. */
iconv_t iconv_open(const char* tocode, const char* fromcode) {
  int page = CodePageOf(fromcode);
  if (_stricmp(tocode, "UTF-8") != 0 || page == 0) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  return (iconv_t)(intptr_t)page;
}

int iconv_close(iconv_t cd) {
  (void)cd;
  return 0;
}

/* The whole input is converted in one call. On success all of it is consumed and the output
   advanced; on any error errno is set and no pointer or count moves, so a buffer too small is not
   partly filled. */
size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft) {
  if (inbuf == NULL || *inbuf == NULL) return 0; /* stateless: nothing to reset */
  int page = (int)(intptr_t)cd;
  size_t inLength = *inbytesleft;
  if (inLength == 0) return 0;
  /* Keeps the length within the int arguments of the Win32 calls. */
  if (inLength > 0x3fffffff) {
    errno = EINVAL;
    return (size_t)-1;
  }
  wchar_t* wide = NULL;
  int wideLength;
  if (page == kUtf16Le) {
    /* An odd byte count cannot be whole UTF-16 units. */
    if (inLength % 2 != 0) {
      errno = EINVAL;
      return (size_t)-1;
    }
    wideLength = (int)(inLength / 2);
    wide = (wchar_t*)malloc(inLength);
    if (wide == NULL) {
      errno = ENOMEM;
      return (size_t)-1;
    }
    memcpy(wide, *inbuf, inLength);
  } else {
    /* The first call only measures and refuses invalid bytes; the second converts input already
       known to be valid. */
    wideLength =
        MultiByteToWideChar((UINT)page, MB_ERR_INVALID_CHARS, *inbuf, (int)inLength, NULL, 0);
    if (wideLength <= 0) {
      errno = EILSEQ;
      return (size_t)-1;
    }
    wide = (wchar_t*)malloc(sizeof(wchar_t) * (size_t)wideLength);
    if (wide == NULL) {
      errno = ENOMEM;
      return (size_t)-1;
    }
    MultiByteToWideChar((UINT)page, 0, *inbuf, (int)inLength, wide, wideLength);
  }
  /* WC_ERR_INVALID_CHARS makes an unpaired surrogate fail here instead of being replaced. */
  int utf8Length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, NULL, 0, NULL, NULL);
  if (utf8Length <= 0) {
    free(wide);
    errno = EILSEQ;
    return (size_t)-1;
  }
  if ((size_t)utf8Length > *outbytesleft) {
    free(wide);
    errno = E2BIG;
    return (size_t)-1;
  }
  WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, *outbuf, utf8Length, NULL, NULL);
  free(wide);
  *inbuf += inLength;
  *inbytesleft = 0;
  *outbuf += utf8Length;
  *outbytesleft -= (size_t)utf8Length;
  /* Returns 0 because nothing is converted irreversibly. */
  return 0;
}
