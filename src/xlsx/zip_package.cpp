/*
 * Reads a zip package's entries through libzip and writes a new package byte by byte without
 * libzip. Each entry is kept either decompressed in `text`, when `wanted` picks it, or as its raw
 * compressed bytes in `packed.data`. For each part, WriteZipParts writes a local header and the
 * data, then the central directory and the end record. PutCommon builds the fields both headers
 * share, so the two records for one part always agree. WriteZipParts reads only `name`, `deflated`
 * and `packed`, never `text`, so a part read out as text reaches the output only through what
 * `packed` holds when it is written.
 */
#include "xlsx/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/files.h"
#include "platform/scratch_file.h"

namespace tallis {
namespace {

// zip_discard closes the archive without writing anything back, which is all a read-only open
// needs.
struct ZipDiscarder {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Bytes `size` of entry `index`, compressed as stored or read out.
bool ReadEntry(zip_t* zip, zip_uint64_t index, zip_flags_t flags, zip_uint64_t size,
               std::string& into) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip, index, flags));
  if (!file) return false;
  // The buffer is sized before the read so zip_fread can fill it in place; a short read returns
  // false, not a shorter string.
  into.resize(static_cast<size_t>(size));
  // An empty entry skips zip_fread altogether and counts as read.
  return size == 0 || zip_fread(file.get(), into.data(), size) == static_cast<zip_int64_t>(size);
}

// Little-endian, as zip fields are: 0x1234 goes out as 0x34 then 0x12.
void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Only the low 32 bits of `v` are written, so callers check sizes and offsets against kLimit
// first.
void Put32(std::string& out, std::uint64_t v) {
  Put16(out, static_cast<unsigned>(v & 0xFFFF));
  Put16(out, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

// The DOS date packs years since 1980 in bits 9 and up, the month in bits 5 to 8 and the day in
// bits 0 to 4, so this is (1 << 5) | 1 = 33.
constexpr unsigned kDosDate = (0 << 9) | (1 << 5) | 1;  // 1 January 1980, the format's first day
// 0xFFFFFFFF itself is the value that tells a reader to look in a zip64 record, so every 32-bit
// field must stay below it.
constexpr std::uint64_t kLimit = 0xFFFFFFFFu;           // from this on a package needs zip64

// The fields a local header and a central directory entry share, from "version needed" on.
void PutCommon(std::string& out, const ZipPart& p) {
  Put16(out, 20);  // version needed: deflate
  Put16(out, 0);   // flags
  // 8 is deflate and 0 is store, the only two methods ReadZipParts accepts.
  Put16(out, p.deflated ? 8 : 0);
  Put16(out, 0);  // time
  Put16(out, kDosDate);
  // The CRC and the uncompressed size come from the source entry's stat, so a copied part keeps
  // values that match its untouched data.
  Put32(out, p.packed.crc);
  Put32(out, p.packed.packedSize());
  Put32(out, p.packed.size);
  Put16(out, static_cast<unsigned>(p.name.size()));
  Put16(out, 0);  // extra field
}

}  // namespace

Status ReadZipParts(const std::filesystem::path& path,
                    const std::function<bool(const std::string&)>& wanted,
                    std::vector<ZipPart>& parts) {
  // On failure `parts` keeps the entries read before the one that failed.
  parts.clear();
  int error = 0;
  std::unique_ptr<zip_t, ZipDiscarder> zip(zip_open(Utf8OfPath(path).c_str(), ZIP_RDONLY, &error));
  if (!zip) return Failure("the package could not be reopened");
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    const zip_uint64_t needed =
        ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    // Every field the headers need must be known, and only deflate or store is taken, because
    // PutCommon can write no other method.
    if (zip_stat_index(zip.get(), index, 0, &st) != 0 || (st.valid & needed) != needed ||
        (st.comp_method != ZIP_CM_DEFLATE && st.comp_method != ZIP_CM_STORE))
      return Failure("a part of the package could not be read");
    ZipPart part;
    part.name = st.name;
    part.deflated = st.comp_method == ZIP_CM_DEFLATE;
    part.packed.crc = st.crc;
    part.packed.size = st.size;
    // A part read out is to be replaced; the others are copied as they are.
    const bool readOut = wanted(part.name);
    // The string is made before ReadEntry so that `*part.text` names a real buffer to read into.
    if (readOut) part.text.emplace();
    // A wanted entry is decompressed to its full size. Any other entry is read raw with
    // ZIP_FL_COMPRESSED, at its compressed size, so it can be written back without recompressing.
    if (!ReadEntry(zip.get(), index, readOut ? 0 : ZIP_FL_COMPRESSED,
                   readOut ? st.size : st.comp_size, readOut ? *part.text : part.packed.data))
      return Failure("the part " + part.name + " could not be read");
    parts.push_back(std::move(part));
  }
  return Done{};
}

Status WriteZipParts(const std::filesystem::path& path, const std::vector<ZipPart>& parts) {
  // The end record's 16-bit counts must stay below 0xFFFF, the value reserved for zip64.
  if (parts.size() >= 0xFFFF) return Failure("the package has too many parts");
  std::unique_ptr<std::FILE, FileCloser> file(OpenStdioFile(path, "wb"));
  if (!file) return Failure(std::strerror(errno));
  std::string directory, header;
  // Running count of bytes written. Before each part it is that part's local header offset for its
  // directory entry; after the last part it is where the directory starts.
  std::uint64_t offset = 0;
  auto put = [&](const std::string& bytes) {
    offset += bytes.size();
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  };
  for (const ZipPart& p : parts) {
    // The check runs before each part, so a part that would begin at or past 4 GiB is refused, as
    // is one whose sizes would fill a 32-bit field.
    if (p.packed.packedSize() >= kLimit || p.packed.size >= kLimit || offset >= kLimit)
      return Failure("the workbook is too large for the file format");
    header.clear();
    Put32(header, 0x04034b50);
    PutCommon(header, p);
    header += p.name;

    // The directory entry is built in memory alongside the header, because it needs the offset
    // this part starts at, which `offset` holds only until the header is written.
    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by: MS-DOS attributes, version 2.0
    PutCommon(directory, p);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += p.name;

    if (!put(header)) return Failure(std::strerror(errno));
    // Without a working-data file the part's bytes sit whole in `packed.data`.
    if (!p.packed.file) {
      if (!put(p.packed.data)) return Failure(std::strerror(errno));
      continue;
    }
    // A part kept in a file of working data is copied over a piece at a time.
    std::string piece;
    // Copies in pieces of at most 1 << 20 = 1048576 bytes: a part of 2.5 MiB goes as 1 MiB, 1 MiB,
    // then 0.5 MiB.
    for (std::uint64_t done = 0; done < p.packed.fileBytes;) {
      piece.resize(
          static_cast<size_t>(std::min<std::uint64_t>(p.packed.fileBytes - done, 1 << 20)));
      // A read from the working-data file can throw; the exception's text becomes the failure
      // instead of escaping.
      try {
        p.packed.file->read(p.packed.fileOffset + done, piece.data(), piece.size());
      } catch (const std::exception& e) {
        return Failure(e.what());
      }
      if (!put(piece)) return Failure(std::strerror(errno));
      done += piece.size();
    }
  }
  // After the loop `offset` is the directory's start, which the end record holds in 32 bits.
  if (offset >= kLimit) return Failure("the workbook is too large for the file format");
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);  // this disk
  Put16(end, 0);  // the directory's disk
  Put16(end, static_cast<unsigned>(parts.size()));
  Put16(end, static_cast<unsigned>(parts.size()));
  Put32(end, directory.size());
  Put32(end, offset);
  Put16(end, 0);  // comment
  if (!put(directory) || !put(end)) return Failure(std::strerror(errno));
  if (std::fflush(file.get()) != 0) return Failure(std::strerror(errno));
  // The pointer is released before fclose so the deleter does not close it a second time, and a
  // failure to close, where buffered writes can still fail, is reported.
  const int closed = std::fclose(file.release());
  if (closed != 0) return Failure(std::strerror(errno));
  return Done{};
}

}  // namespace tallis
