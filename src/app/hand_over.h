#pragma once
// Running the desktop program in this one's place, for the runs that need Qt.
#include <filesystem>
#include <optional>

namespace tallis {

// The desktop program beside this one (a build tree) or where it is installed; nothing when
// neither is there.
std::optional<std::filesystem::path> DesktopProgram(const std::filesystem::path& programFolder);

// Replaces this process with the desktop program and the same arguments; returns only on failure,
// with the exit status after saying why.
int HandOverToDesktop(char** argv);

}  // namespace tallis
