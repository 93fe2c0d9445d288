/*
 * Finds the workbook stream inside an OLE2 compound file and lists, per worksheet, the cells that
 * hold formula records. CompoundFile's constructor builds the sector table from the header and its
 * extension sectors, reads the directory and mini table through chain(), then copies out the mini
 * stream and the workbook stream. XlsFormulaCells walks that stream's records: sheet-list entries
 * give each worksheet an index keyed by the stream offset of its first record, and each formula
 * record adds its two leading 16-bit values to the current worksheet's set. An unreadable file
 * gives an empty stream and so no sheets.
 */
#include "xlsx/xls_formulas.h"

#include <cstring>
#include <map>
#include <string>

namespace tallis {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

std::uint32_t U32(std::string_view s, size_t at) {
  // A short read returns kEndOfChain, so a truncated table ends a chain instead of reading past
  // the data.
  if (at + 4 > s.size()) return kEndOfChain;
  std::uint32_t v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

std::uint16_t U16(std::string_view s, size_t at) {
  if (at + 2 > s.size()) return 0;
  std::uint16_t v = 0;
  std::memcpy(&v, s.data() + at, 2);
  return v;
}

// The streams of an OLE2 compound file, read just far enough to find the workbook stream.
class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {
    // Files under 512 bytes, or with any other shift, leave every stream empty.
    if (file.size() < 512) return;
    const std::uint16_t shift = U16(file, 0x1E);
    if (shift != 9 && shift != 12) return;
    sector_ = size_t{1} << shift;
    // The sector allocation table, from the header's list and the chained extension sectors.
    std::vector<std::uint32_t> fatSectors;
    for (size_t i = 0; i < 109; ++i) fatSectors.push_back(U32(file, 0x4C + 4 * i));
    std::uint32_t difat = U32(file, 0x44);
    // Counting steps up to sectorCount() stops a looping chain of extension sectors.
    for (size_t guard = 0; difat < kEndOfChain - 2 && guard < sectorCount(); ++guard) {
      const size_t base = offset(difat);
      if (base + sector_ > file.size()) break;
      // Each extension sector's last four bytes name the next one, so a 512-byte sector gives 127
      // entries.
      for (size_t i = 0; i + 1 < sector_ / 4; ++i) fatSectors.push_back(U32(file, base + 4 * i));
      difat = U32(file, base + sector_ - 4);
    }
    for (std::uint32_t s : fatSectors) {
      if (s >= kEndOfChain - 2 || offset(s) + sector_ > file.size()) continue;
      for (size_t i = 0; i < sector_ / 4; ++i) fat_.push_back(U32(file, offset(s) + 4 * i));
      // Stops once the table holds more entries than the file could have sectors.
      if (fat_.size() > sectorCount() + sector_) break;
    }
    const std::string directory = chain(U32(file, 0x30), fat_, false);
    miniFat_ = [&] {
      std::vector<std::uint32_t> table;
      const std::string bytes = chain(U32(file, 0x3C), fat_, false);
      for (size_t i = 0; i + 4 <= bytes.size(); i += 4) table.push_back(U32(bytes, i));
      return table;
    }();
    const std::uint32_t cutoff = U32(file, 0x38);
    for (size_t at = 0; at + 128 <= directory.size(); at += 128) {
      const std::string_view entry(directory.data() + at, 128);
      const std::uint8_t type = static_cast<std::uint8_t>(entry[0x42]);
      const std::uint32_t start = U32(entry, 0x74);
      const std::uint32_t size = U32(entry, 0x78);
      // The mini stream must be read here, from the first directory entry, before a later entry's
      // small stream is read through it.
      if (type == 5 && at == 0) {
        miniStream_ = chain(start, fat_, false);
        continue;
      }
      if (type != 2) continue;
      std::string name;
      // The length counts a two-byte terminator, which `i + 2 < length` drops; only each unit's
      // low byte is kept.
      const std::uint16_t length = std::min<std::uint16_t>(U16(entry, 0x40), 64);
      for (size_t i = 0; i + 2 < length; i += 2) name += static_cast<char>(entry[i]);
      if (name == "Workbook" || name == "Book") {
        // Streams under the cutoff lie in 64-byte mini sectors; whole sectors are read, so the
        // resize trims to the declared size.
        workbook_ = size < cutoff ? chain(start, miniFat_, true) : chain(start, fat_, false);
        if (workbook_.size() > size) workbook_.resize(size);
        // A "Book" stream is kept but the search goes on, so a later "Workbook" replaces it.
        if (name == "Workbook") break;
      }
    }
  }
  const std::string& workbook() const { return workbook_; }

 private:
  size_t sectorCount() const { return file_.size() / sector_ + 1; }
  // Sector numbers start after the header: with 512-byte sectors, sector 0 lies at offset 512.
  size_t offset(std::uint32_t s) const { return (size_t{s} + 1) * sector_; }

  // The bytes of a chain of sectors (or of mini sectors inside the mini stream).
  std::string chain(std::uint32_t start, const std::vector<std::uint32_t>& table, bool mini) const {
    std::string bytes;
    const size_t size = mini ? 64 : sector_;
    const std::string_view from = mini ? std::string_view(miniStream_) : file_;
    // A chain never holds more sectors than the file: a looping one stops there.
    const size_t most = from.size() / size + 1;
    for (std::uint32_t s = start, steps = 0; s < table.size() && steps <= most;
         s = table[s], ++steps) {
      const size_t at = mini ? size_t{s} * 64 : offset(s);
      if (at + size > from.size()) break;
      bytes.append(from.substr(at, size));
    }
    return bytes;
  }

  std::string_view file_;
  size_t sector_ = 512;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::string miniStream_, workbook_;
};

}  // namespace

std::vector<std::set<std::pair<std::uint32_t, std::uint32_t>>> XlsFormulaCells(
    std::string_view file) {
  const std::string stream = CompoundFile(file).workbook();
  // Worksheets by the stream position of their first record.
  std::map<std::uint32_t, size_t> sheetAt;
  std::vector<std::set<std::pair<std::uint32_t, std::uint32_t>>> formulas;
  // SIZE_MAX: records outside a listed worksheet add nothing.
  size_t sheet = SIZE_MAX;
  for (size_t at = 0; at + 4 <= stream.size();) {
    const std::uint16_t type = U16(stream, at);
    const std::uint16_t length = U16(stream, at + 2);
    const std::string_view data = std::string_view(stream).substr(at + 4, length);
    // The worksheet index is the entry's place in the sheet list; the entry's first four bytes are
    // the offset matched below.
    if (type == 0x0085 && data.size() >= 6 && data[5] == 0) {  // a worksheet in the sheet list
      sheetAt[U32(data, 0)] = formulas.size();
      formulas.emplace_back();
    } else if (type == 0x0809) {  // the first record of a sheet
      auto it = sheetAt.find(static_cast<std::uint32_t>(at));
      sheet = it == sheetAt.end() ? SIZE_MAX : it->second;
    } else if (type == 0x0006 && data.size() >= 4 && sheet != SIZE_MAX) {
      formulas[sheet].insert({U16(data, 0), U16(data, 2)});
    }
    // substr clamps a length running past the end, and the loop then stops.
    at += 4 + length;
  }
  return formulas;
}

}  // namespace tallis
