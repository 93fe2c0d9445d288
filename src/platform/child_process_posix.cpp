// Children by fork(): the child is a copy of the program, limited by setrlimit.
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

#include "platform/child_process.h"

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

[[noreturn]] void RunInChild(const ChildTask& task, const std::string& argument,
                             const ChildLimits& limits, unsigned long long inUse, int fd) {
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
    task.run(argument, fd);
  } catch (...) {
    code = 3;
  }
  ::_exit(code);
}

}  // namespace

ChildResult RunChild(const ChildTask& task, const std::string& argument,
                     const ChildLimits& limits) {
  ChildResult result;
  Pipe pipe;
  if (::pipe2(pipe.fd, O_CLOEXEC) != 0) {
    result.outcome = ChildOutcome::NoPipe;
    result.detail = std::strerror(errno);
    return result;
  }
  const unsigned long long inUse = AddressSpaceInUse();
  Child child;
  child.pid = ::fork();
  if (child.pid < 0) {
    result.outcome = ChildOutcome::NoProcess;
    result.detail = std::strerror(errno);
    return result;
  }
  if (child.pid == 0) {
    ::close(pipe.fd[0]);
    RunInChild(task, argument, limits, inUse, pipe.fd[1]);
  }
  pipe.close(1);

  std::string& answer = result.answer;
  const auto deadline = limits.now() + std::chrono::milliseconds(limits.waitMilliseconds);
  char buffer[64 * 1024];
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - limits.now()).count();
    if (left <= 0) {
      result.outcome = ChildOutcome::WaitedTooLong;
      return result;
    }
    pollfd p{pipe.fd[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;  // the deadline is checked above
    const ssize_t n = ::read(pipe.fd[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
    if (answer.size() > limits.answerBytes) {
      result.outcome = ChildOutcome::AnswerTooLarge;
      return result;
    }
  }
  child.reap();
  const int status = child.status;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.outcome = ChildOutcome::Answered;
  } else if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
    result.outcome = ChildOutcome::OutOfTime;
  } else if (WIFSIGNALED(status)) {
    result.outcome = ChildOutcome::Crashed;
    result.detail = "signal " + std::to_string(WTERMSIG(status));
  } else {
    result.outcome = ChildOutcome::Failed;
  }
  return result;
}

std::optional<int> RunAsChildWhenAsked(int, char**, const std::vector<const ChildTask*>&) {
  return std::nullopt;
}

}  // namespace tallis
