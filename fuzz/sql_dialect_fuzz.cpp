// The dialect rewrite ("=>" read as ">=" outside quoted text) on any statement: it changes only
// "=>" pairs outside quotes, and never what stands inside quotes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/embedded_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string sql(reinterpret_cast<const char*>(data), size);
  const std::string out = tallis::TranslateDialect(sql);
  if (out.size() != sql.size()) std::abort();
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote) {
      if (out[i] != c) std::abort();  // quoted text stays as it is
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      if (out[i] != c) std::abort();
      quote = c;
    } else if (c == '=' && i + 1 < sql.size() && sql[i + 1] == '>') {
      if (out[i] != '>' || out[i + 1] != '=') std::abort();
      ++i;
    } else if (out[i] != c) {
      std::abort();
    }
  }
  return 0;
}
