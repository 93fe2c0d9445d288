#pragma once
// One file part compressed in pieces on several threads at once: each piece is made and deflated
// on its own, and the pieces join into one deflate stream that any zip reader inflates whole.
#include <cstdint>
#include <functional>
#include <string>

namespace tallis {

struct DeflatedPart {
  std::string data;        // raw deflate stream
  std::uint32_t crc = 0;   // of the text
  std::uint64_t size = 0;  // of the text
};

// Deflates the text that the `count` pieces make when joined in order; `make(i, text)` fills
// `text` (emptied before) with piece i and may be called from several threads at once. Uses up
// to `threads` threads, the calling one among them. Empty on success, else what went wrong.
std::string DeflatePieces(size_t count, const std::function<void(size_t, std::string&)>& make,
                          unsigned threads, DeflatedPart& out);

// The threads worth using on this machine.
unsigned CompressionThreads();

}  // namespace tallis
