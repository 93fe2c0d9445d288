/* locale_charset(), which FreeXL's build looks for beside iconv. */
#ifndef TALLIS_LOCALCHARSET_H
#define TALLIS_LOCALCHARSET_H
#ifdef __cplusplus
extern "C" {
#endif
const char* locale_charset(void);
#ifdef __cplusplus
}
#endif
#endif
