#include "app/hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>

#ifndef TALLIS_INSTALLED_DESKTOP
#define TALLIS_INSTALLED_DESKTOP "../libexec/tallis-reports/tallis-reports-desktop"
#endif

namespace tallis {

std::optional<std::filesystem::path> DesktopProgram(const std::filesystem::path& programFolder) {
  for (const auto& candidate : {programFolder / "tallis-reports-desktop",
                                (programFolder / TALLIS_INSTALLED_DESKTOP).lexically_normal()}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

int HandOverToDesktop(char** argv) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto desktop = ec ? std::nullopt : DesktopProgram(self.parent_path());
  if (!desktop) {
    std::cerr << "error: the desktop program (tallis-reports-desktop) is not installed beside "
              << (ec ? std::string("this program") : self.string()) << "\n";
    return 1;
  }
  ::execv(desktop->c_str(), argv);
  std::cerr << "error: the desktop program " << desktop->string()
            << " could not be started: " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace tallis
