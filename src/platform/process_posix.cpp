/*
 * The POSIX side of handing a run over, the argument copy, the open-file limit and the terminal
 * test.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/process.h"

namespace tallis {

HandOver RunInPlaceOfThisProgram(const std::filesystem::path& program, char** argv) {
  ::execv(program.c_str(), argv);
  // execv returns only when it failed, so started stays false and errno names why.
  HandOver result;
  result.error = std::strerror(errno);
  return result;
}

ProgramArguments::ProgramArguments(int argc, char** argv) : texts_(argv, argv + argc) {
  // Each pointer points into a string of texts_, so texts_ must not change afterwards.
  for (auto& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

void RaiseOpenFileLimit() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &files);
}

bool ErrorStreamIsTerminal() {
  return ::isatty(STDERR_FILENO) != 0;
}

void UseParentConsole() {}

}  // namespace tallis
