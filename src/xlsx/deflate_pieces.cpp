#include "xlsx/deflate_pieces.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/scratch_file.h"

namespace tallis {
namespace {

// Level 5 packs a report's sheet within 1 % of the default level 6 in about 60 % of the time.
constexpr int kLevel = 5;

struct Piece {
  std::string data;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  Status made = Done{};
};

class Deflater {
 public:
  Deflater() {
    ok_ = deflateInit2(&z_, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Deflater() {
    if (ok_) deflateEnd(&z_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // A piece but the last ends on a byte boundary with no final block, so the next one follows it.
  Status deflate(const std::string& text, bool last, Piece& piece) {
    if (!ok_ || deflateReset(&z_) != Z_OK) return Failure("the compressor could not be started");
    buffer_.resize(deflateBound(&z_, static_cast<uLong>(text.size())) + 16);
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z_.avail_in = static_cast<uInt>(text.size());
    z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
    z_.avail_out = static_cast<uInt>(buffer_.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    const int result = ::deflate(&z_, flush);
    if (result != (last ? Z_STREAM_END : Z_OK) || z_.avail_in != 0)
      return Failure("the compressor failed");
    // Only what it holds is kept, not the room the worst case needed.
    piece.data.assign(buffer_.data(), buffer_.size() - z_.avail_out);
    piece.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    piece.size = text.size();
    return Done{};
  }

 private:
  z_stream z_{};
  bool ok_ = false;
  std::string buffer_;
};

}  // namespace

unsigned CompressionThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

Status DeflatePieces(size_t count, const std::function<void(size_t, std::string&)>& make,
                     unsigned threads, DeflatedPart& out) {
  out = DeflatedPart{};
  if (count == 0) count = 1;  // an empty part is still one (empty) stream
  std::vector<Piece> pieces(count);
  std::atomic<size_t> next{0};
  auto work = [&] {
    Deflater deflater;
    std::string text;
    for (size_t i; (i = next.fetch_add(1)) < count;) {
      try {
        text.clear();
        make(i, text);
        // zlib counts in 32 bits; the pieces are far smaller.
        if (text.size() > (1u << 30)) {
          pieces[i].made = Failure("a piece of the part is too large");
          continue;
        }
        pieces[i].made = deflater.deflate(text, i + 1 == count, pieces[i]);
      } catch (const std::exception& e) {
        pieces[i].made = Failure(e.what());
      } catch (...) {
        pieces[i].made = Failure("a piece of the part could not be made");
      }
    }
  };
  std::vector<std::thread> helpers;
  const size_t wanted = std::min<size_t>(std::max(threads, 1u), count) - 1;
  try {
    for (size_t t = 0; t < wanted; ++t) helpers.emplace_back(work);
  } catch (const std::exception&) {
    // Fewer threads than asked for: the ones there are do the work.
  }
  work();
  for (auto& t : helpers) t.join();

  size_t total = 0;
  for (const Piece& p : pieces) {
    if (!p.made) return p.made;
    total += p.data.size();
  }
  out.data.reserve(total);
  for (const Piece& p : pieces) {
    out.data += p.data;
    out.crc =
        static_cast<std::uint32_t>(crc32_combine(out.crc, p.crc, static_cast<z_off_t>(p.size)));
    out.size += p.size;
  }
  return Done{};
}

Status DeflateInOrder(const std::function<bool(std::string&)>& next, unsigned threads,
                      DeflatedPart& out) {
  out = DeflatedPart{};
  try {
    out.file = std::make_shared<ScratchFile>();
    out.fileOffset = out.file->size();
    // Pieces being compressed, oldest first; each is written out in turn.
    std::deque<std::future<Piece>> pending;
    auto writeOldest = [&]() -> Status {
      Piece p = pending.front().get();
      pending.pop_front();
      if (!p.made) return p.made;
      out.file->append(p.data.data(), p.data.size());
      out.fileBytes += p.data.size();
      out.crc =
          static_cast<std::uint32_t>(crc32_combine(out.crc, p.crc, static_cast<z_off_t>(p.size)));
      out.size += p.size;
      return Done{};
    };
    const size_t most = std::max(threads, 1u);
    for (;;) {
      std::string text;
      if (!next(text)) break;
      if (text.size() > (1u << 30)) return Failure("a piece of the part is too large");
      if (pending.size() >= most)
        if (Status written = writeOldest(); !written) return written;
      pending.push_back(std::async(std::launch::async, [text = std::move(text)] {
        Piece p;
        Deflater deflater;
        p.made = deflater.deflate(text, false, p);
        return p;
      }));
    }
    while (!pending.empty())
      if (Status written = writeOldest(); !written) return written;
    // The stream ends with an empty last block.
    Piece end;
    Deflater deflater;
    if (Status ended = deflater.deflate(std::string(), true, end); !ended) return ended;
    out.file->append(end.data.data(), end.data.size());
    out.fileBytes += end.data.size();
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  return Done{};
}

}  // namespace tallis
