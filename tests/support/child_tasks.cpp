/*
 * Defines tasks that the guarded-child tests start in a child process, each a name with a function
 * taking a text argument and a file descriptor for output; Answer writes what it is asked for, the
 * others crash, abort, spin, hang, throw, exit or allocate heavily on purpose. ChildTasksOfTests
 * gathers them, with the workbook reader's own task, in one list built once.
 */
#include "support/child_tasks.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "xlsx/workbook_reader.h"

namespace tallis::test {
namespace {

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop resumes from done; an error or zero
    // return gives up.
    const auto n = ::write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void Answer(const std::string& count, int fd) {
  // The argument is a decimal byte count: "3" writes "xxx".
  WriteAll(fd, std::string(std::stoul(count), 'x'));
}
void Crash(const std::string&, int) {
  std::raise(SIGSEGV);
}
void Abort(const std::string&, int) {
  std::abort();
}
void Spin(const std::string&, int) {
  // volatile keeps each increment observable, so the loop is not optimised away.
  volatile unsigned long spins = 0;
  while (true) spins = spins + 1;
}
void Hang(const std::string&, int) {
  // Waits for something that never comes, as a stuck reader would.
  std::mutex mutex;
  std::condition_variable never;
  std::unique_lock<std::mutex> lock(mutex);
  // The predicate is always false, so no wake-up ends the wait.
  never.wait(lock, [] { return false; });
}
void Throw(const std::string&, int) {
  throw std::bad_alloc();
}
void Exit(const std::string&, int) {
  // _Exit ends with status 1 without running exit handlers or flushing streams.
  std::_Exit(1);
}
void Grow(const std::string&, int fd) {
  // 512 << 20 bytes is 512 MiB, filled so the memory is touched; one byte is written only after
  // the allocation succeeds.
  std::string grown(512ull << 20, 'x');
  WriteAll(fd, grown.substr(0, 1));
}

}  // namespace

const ChildTask kAnswerTask{"answer", Answer};
const ChildTask kCrashTask{"crash", Crash};
const ChildTask kAbortTask{"abort", Abort};
const ChildTask kSpinTask{"spin", Spin};
const ChildTask kHangTask{"hang", Hang};
const ChildTask kThrowTask{"throw", Throw};
const ChildTask kExitTask{"exit", Exit};
const ChildTask kGrowTask{"grow", Grow};

const std::vector<const ChildTask*>& ChildTasksOfTests() {
  // Built on the first call and shared afterwards.
  static const std::vector<const ChildTask*> tasks{&kAnswerTask, &kCrashTask, &kAbortTask,
                                                   &kSpinTask,   &kHangTask,  &kThrowTask,
                                                   &kExitTask,   &kGrowTask,  &XlsReadTask()};
  return tasks;
}

}  // namespace tallis::test
