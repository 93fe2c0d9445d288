#pragma once
// A zip package read part by part with the parts' data left compressed, and written back with
// some parts replaced, so that a part compressed elsewhere goes in as it is.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "xlsx/deflate_pieces.h"

namespace tallis {

struct ZipPart {
  std::string name;
  bool deflated = true;             // else stored
  DeflatedPart packed;              // the data as it sits in the package (stored: the text itself)
  std::optional<std::string> text;  // read out, when asked for
};

// The parts of the package at `path` in their order; `wanted(name)` says which are read out as
// text, to be replaced, instead of kept as they sit.
Status ReadZipParts(const std::filesystem::path& path,
                    const std::function<bool(const std::string&)>& wanted,
                    std::vector<ZipPart>& parts);

// Writes the parts, in order, as the package at `path` (replacing what is there).
Status WriteZipParts(const std::filesystem::path& path, const std::vector<ZipPart>& parts);

}  // namespace tallis
