/*
 * Lists the places the user guide may be: first the program's own help folder, then the installed
 * folder set at build time, relative to the program. It returns the first of these that exists.
 */
#include "models/help_location.h"

#ifndef TALLIS_INSTALLED_HELP
#define TALLIS_INSTALLED_HELP "../../share/tallis-reports/help"
#endif

namespace tallis {

std::vector<std::filesystem::path> UserGuideCandidates(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> candidates{programFolder / "help" / "index.html"};
  // On Windows the installed folder is the program's own, looked at once.
  const auto installed = (programFolder / TALLIS_INSTALLED_HELP / "index.html").lexically_normal();
  // Comparing normalized paths keeps a single candidate when the installed path resolves back to
  // the program's own help folder.
  if (installed != candidates.front().lexically_normal()) candidates.push_back(installed);
  return candidates;
}

std::filesystem::path FindUserGuide(const std::filesystem::path& programFolder) {
  std::error_code ec;
  for (const auto& candidate : UserGuideCandidates(programFolder))
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return {};
}

}  // namespace tallis
