#pragma once
// Handing a run over to another program of ours, and what the terminal can show.
#include <filesystem>
#include <string>
#include <vector>

namespace tallis {

#ifdef _WIN32
inline constexpr const char* kExecutableSuffix = ".exe";
#else
inline constexpr const char* kExecutableSuffix = "";
#endif

struct HandOver {
  bool started = false;
  int exitStatus = 1;  // the other program's, once it ran
  std::string error;   // why it could not be started
};

// Runs `program` with this program's arguments (argv[0] included) in this program's place: POSIX
// replaces the process, so this returns only when that failed; Windows starts it with the same
// console, waits, and passes its exit status back.
HandOver RunInPlaceOfThisProgram(const std::filesystem::path& program, char** argv);

// The program's arguments as UTF-8, whatever the system's code page (Windows gives main() its
// arguments in the ANSI code page, which cannot hold every name), with a console that shows UTF-8.
class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  int count() const { return static_cast<int>(pointers_.size()) - 1; }
  char** values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;  // argv's shape: null-terminated
};

// A program without a console of its own (the desktop program on Windows) writes to the console
// of the program that started it, when there is one: a run handed over from the command line
// prints where its caller reads. Does nothing elsewhere.
void UseParentConsole();

// Lets the program hold as many files open as the system allows this user (a report of a thousand
// sites on pages of their own holds one temporary file per sheet while it is written).
void RaiseOpenFileLimit();

// True when standard error is a terminal that shows escape sequences (a progress line).
bool ErrorStreamIsTerminal();

}  // namespace tallis
