#include "workbook/guarded_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "workbook/workbook_reader.h"

// Set by the sanitizers' runtime when present (a fuzzing or sanitizer build), absent otherwise.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace tallis {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Pipe {
  int fd[2] = {-1, -1};
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  void close(int end) {
    if (fd[end] >= 0) ::close(fd[end]);
    fd[end] = -1;
  }
};

// Ends the child however the parent leaves, so no child outlives its reader.
struct Child {
  pid_t pid = -1;
  int status = 0;
  ~Child() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      reap();
    }
  }
  void reap() {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
  }
};

// The address space the process uses now: the child starts as a copy of it, and in the window
// program that is already far more than the reader needs (libraries, thread stacks, arenas).
unsigned long long AddressSpaceInUse() {
  unsigned long long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void RunChild(const std::function<void(int)>& work, const ChildLimits& limits,
                           unsigned long long inUse, int fd) {
  // The child dies plainly: crash handlers it inherited (a fuzzer's, a sanitizer's) would report
  // the parser's fault as the program's own.
  for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGXCPU, SIGPIPE})
    ::signal(signal, SIG_DFL);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
  // An address-space limit cannot work under AddressSanitizer, which reserves terabytes.
  if (!kAddressSanitizer) {
    const rlim_t most = inUse + limits.memoryBytes;
    const rlimit memory{most, most};
    ::setrlimit(RLIMIT_AS, &memory);
  }
  const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds + 1};
  ::setrlimit(RLIMIT_CPU, &cpu);
  const rlimit core{0, 0};
  ::setrlimit(RLIMIT_CORE, &core);
  int code = 0;
  try {
    work(fd);
  } catch (...) {
    code = 3;
  }
  ::_exit(code);
}

}  // namespace

std::string RunGuarded(const std::function<void(int fd)>& work, const ChildLimits& limits,
                       const std::string& what) {
  Pipe pipe;
  if (::pipe2(pipe.fd, O_CLOEXEC) != 0)
    throw WorkbookError(what + " cannot be read: no pipe (" + std::strerror(errno) + ")");
  const unsigned long long inUse = AddressSpaceInUse();
  Child child;
  child.pid = ::fork();
  if (child.pid < 0)
    throw WorkbookError(what + " cannot be read: no process (" + std::strerror(errno) + ")");
  if (child.pid == 0) {
    ::close(pipe.fd[0]);
    RunChild(work, limits, inUse, pipe.fd[1]);
  }
  pipe.close(1);

  std::string answer;
  const auto deadline = limits.now() + std::chrono::milliseconds(limits.waitMilliseconds);
  char buffer[64 * 1024];
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - limits.now()).count();
    if (left <= 0)
      throw WorkbookError(what + " could not be read within " +
                          std::to_string(limits.waitMilliseconds / 1000) + " seconds");
    pollfd p{pipe.fd[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;  // the deadline is checked above
    const ssize_t n = ::read(pipe.fd[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
    if (answer.size() > limits.answerBytes)
      throw WorkbookError(what + " holds more data than a budget or period workbook");
  }
  child.reap();
  const int status = child.status;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return answer;
  if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
    throw WorkbookError(what + " took more time than any workbook should, so reading stopped");
  if (WIFSIGNALED(status))
    throw WorkbookError(what + " stopped its reader (signal " + std::to_string(WTERMSIG(status)) +
                        "); the file is damaged or not a workbook");
  throw WorkbookError(what +
                      " could not be read; the file is damaged, too large or not a workbook");
}

}  // namespace tallis
