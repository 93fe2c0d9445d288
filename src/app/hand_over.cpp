/*
 * Finds the desktop program and runs it in this process's place with the same arguments.
 * DesktopProgram looks first for the program beside this one and then at the installed path
 * relative to this program's folder. HandOverToDesktop says on the error stream why no hand-over
 * happened and returns 1.
 */
#include "app/hand_over.h"

#include <iostream>

#include "platform/files.h"
#include "platform/process.h"

#ifndef TALLIS_INSTALLED_DESKTOP
#define TALLIS_INSTALLED_DESKTOP "../libexec/tallis-reports/tallis-reports-desktop"
#endif

namespace tallis {

std::optional<std::filesystem::path> DesktopProgram(const std::filesystem::path& programFolder) {
  // The name beside this program wins, so a folder holding both uses that copy. lexically_normal
  // folds the relative ".." so the path returned and the one reported read plainly.
  for (const auto& candidate :
       {programFolder / (std::string("tallis-reports-desktop") + kExecutableSuffix),
        (programFolder / TALLIS_INSTALLED_DESKTOP).lexically_normal()}) {
    std::error_code ec;
    // The error_code overload keeps an unreadable folder from throwing; such a candidate just
    // counts as absent.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

int HandOverToDesktop(char** argv) {
  // Never a program found from the current folder: only from where this one is.
  const auto folder = KnownExecutableFolder();
  if (!folder) {
    std::cerr << "error: the desktop program cannot be found: this program's own folder is "
                 "unknown\n";
    return 1;
  }
  const auto desktop = DesktopProgram(*folder);
  if (!desktop) {
    std::cerr << "error: the desktop program tallis-reports-desktop is not installed: looked "
                 "in "
              << Utf8OfPath(*folder) << " and "
              << Utf8OfPath((*folder / TALLIS_INSTALLED_DESKTOP).lexically_normal().parent_path())
              << "\n";
    return 1;
  }
  const HandOver handOver = RunInPlaceOfThisProgram(*desktop, argv);
  if (handOver.started) return handOver.exitStatus;
  std::cerr << "error: the desktop program " << Utf8OfPath(*desktop)
            << " could not be started: " << handOver.error << "\n";
  return 1;
}

}  // namespace tallis
