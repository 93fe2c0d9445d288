#pragma once
// Where the user guide is: beside the program (a build folder, or the installed folder on
// Windows), or in the installed share folder.
#include <filesystem>
#include <vector>

namespace tallis {

// The places looked at, in order, for a program in `programFolder`.
std::vector<std::filesystem::path> UserGuideCandidates(const std::filesystem::path& programFolder);

// The first candidate that exists, or an empty path.
std::filesystem::path FindUserGuide(const std::filesystem::path& programFolder);

}  // namespace tallis
