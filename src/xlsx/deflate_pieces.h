#pragma once
// One file part compressed in pieces on several threads at once: each piece is made and deflated
// on its own, and the pieces join into one deflate stream that any zip reader inflates whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/result.h"

namespace tallis {

class ScratchFile;

struct DeflatedPart {
  std::string data;        // raw deflate stream
  std::uint32_t crc = 0;   // of the text
  std::uint64_t size = 0;  // of the text
  // A part too large to hold: its deflate stream is in this file, from `fileOffset`, in place of
  // `data`.
  std::shared_ptr<ScratchFile> file;
  std::uint64_t fileOffset = 0, fileBytes = 0;
  std::uint64_t packedSize() const { return file ? fileBytes : data.size(); }
};

// Deflates the text that the `count` pieces make when joined in order; `make(i, text)` fills
// `text` (emptied before) with piece i and may be called from several threads at once. Uses up
// to `threads` threads, the calling one among them.
Status DeflatePieces(size_t count, const std::function<void(size_t, std::string&)>& make,
                     unsigned threads, DeflatedPart& out);

// Deflates the text of the pieces that `next` makes one after another (false once it has made
// none) into a file of working data, compressing up to `threads` pieces at once while the next
// is made; so at most a few pieces are held.
Status DeflateInOrder(const std::function<bool(std::string&)>& next, unsigned threads,
                      DeflatedPart& out);

// The threads worth using on this machine.
unsigned CompressionThreads();

}  // namespace tallis
