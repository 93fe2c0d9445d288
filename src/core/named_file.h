#pragma once
// A workbook the settings name by folder and name.
#include <string>

namespace tallis {

// Its folder (ending in a separator, or empty) and its name.
struct NamedFile {
  std::string folder, name;
  std::string path() const { return folder + name; }
  bool named() const { return !folder.empty() && !name.empty(); }
};

}  // namespace tallis
