/* The part of iconv that FreeXL uses (any single-byte or DBCS code page, or UTF-16LE, to UTF-8),
   over the Win32 code-page calls: GNU libiconv is not packaged by Debian. */
#ifndef TALLIS_ICONV_H
#define TALLIS_ICONV_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
typedef void* iconv_t;
iconv_t iconv_open(const char* tocode, const char* fromcode);
size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft);
int iconv_close(iconv_t cd);
#ifdef __cplusplus
}
#endif
#endif
