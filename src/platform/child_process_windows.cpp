// Children on Windows: the program starts itself again in its child mode, hidden, inside a Job
// Object that limits its memory and processor time and ends it when the parent lets go. The
// argument goes in on standard input, the answer comes back on standard output.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/wide_text_windows.h"

namespace tallis {
namespace {

// RunAsChildWhenAsked looks for this as the first argument; the second argument is the task's
// name.
constexpr const char* kChildOption = "--tallis-child";
// The program's own code and libraries, which a forked child would share with its parent.
constexpr unsigned long long kProgramBytes = 64ull << 20;

// Owns one handle and closes it once. nullptr and INVALID_HANDLE_VALUE both mean there is nothing
// to close, since Windows calls fail with either.
struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  void reset() {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    h = nullptr;
  }
};

ChildResult FailedChild(ChildOutcome outcome, DWORD error) {
  ChildResult result;
  result.outcome = outcome;
  result.detail = WindowsErrorText(error);
  return result;
}

}  // namespace

ChildResult RunChild(const ChildTask& task, const std::string& argument,
                     const ChildLimits& limits) {
  const auto self = KnownExecutableFolder();
  wchar_t exe[32768];
  // A length of 32768 or more means the path was cut short, so the child is not started.
  const DWORD exeLength = GetModuleFileNameW(nullptr, exe, 32768);
  if (!self || exeLength == 0 || exeLength >= 32768)
    return FailedChild(ChildOutcome::NoProcess, GetLastError());

  // Both pipes are created inheritable, then the parent's ends lose inheritance, so the child
  // holds only the read end of its input and the write end of its output.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle inRead, inWrite, outRead, outWrite;
  if (!CreatePipe(&inRead.h, &inWrite.h, &inherit, 0) ||
      !CreatePipe(&outRead.h, &outWrite.h, &inherit, 0))
    return FailedChild(ChildOutcome::NoPipe, GetLastError());
  // Only the child's ends are inherited.
  SetHandleInformation(inWrite.h, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead.h, HANDLE_FLAG_INHERIT, 0);

  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (!job.h) return FailedChild(ChildOutcome::NoProcess, GetLastError());
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION jobLimits{};
  jobLimits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_PROCESS_TIME |
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  // Here the child loads the program again instead of sharing pages with a forked copy, so
  // kProgramBytes is added to the memory limit.
  jobLimits.ProcessMemoryLimit = static_cast<SIZE_T>(limits.memoryBytes + kProgramBytes);
  // Job time is counted in 100-nanosecond units, so the default 20 seconds becomes 200,000,000.
  jobLimits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart =
      static_cast<LONGLONG>(limits.cpuSeconds) * 10'000'000;
  SetInformationJobObject(job.h, JobObjectExtendedLimitInformation, &jobLimits, sizeof jobLimits);

  std::wstring commandLine =
      QuotedArgument(exe) + L" " + WideOfUtf8(kChildOption) + L" " + QuotedArgument(WideOfUtf8(task.name));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead.h;
  startup.hStdOutput = outWrite.h;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  // CREATE_SUSPENDED keeps the child from running until it is in the job; TRUE lets it inherit the
  // pipe ends.
  if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info))
    return FailedChild(ChildOutcome::NoProcess, GetLastError());
  Handle process(info.hProcess), thread(info.hThread);
  // In the job before it runs a single instruction; if that fails it must not run unlimited.
  if (!AssignProcessToJobObject(job.h, process.h)) {
    const DWORD error = GetLastError();
    TerminateProcess(process.h, 1);
    return FailedChild(ChildOutcome::NoProcess, error);
  }
  ResumeThread(thread.h);
  // The parent closes its copies of the child's ends. The reader then sees end of file when the
  // child exits, and the child sees end of input once the argument is written.
  inRead.reset();
  outWrite.reset();

  ChildResult result;
  bool tooLarge = false;
  // The answer is drained on its own thread while the argument is written; from one thread, a
  // large argument and a large answer could fill both pipes and block both processes.
  std::thread reader([&] {
    char buffer[64 * 1024];
    DWORD n = 0;
    while (ReadFile(outRead.h, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      result.answer.append(buffer, n);
      if (result.answer.size() > limits.answerBytes) {
        tooLarge = true;
        // Ending the job ends the child and closes its write end, which also ends the wait below
        // early.
        TerminateJobObject(job.h, 1);
        break;
      }
    }
  });
  DWORD written = 0;
  WriteFile(inWrite.h, argument.data(), static_cast<DWORD>(argument.size()), &written, nullptr);
  // Closing this end ends the child's fread loop over standard input.
  inWrite.reset();

  // In slices, so that the wait follows `limits.now` (a test's clock) as well as the real one.
  const auto deadline = limits.now() + std::chrono::milliseconds(limits.waitMilliseconds);
  DWORD waited = WAIT_TIMEOUT;
  while (waited == WAIT_TIMEOUT) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - limits.now()).count();
    if (left <= 0) break;
    // Waits at most 100 ms at a time and checks the deadline on the given clock between slices.
    waited = WaitForSingleObject(process.h, static_cast<DWORD>(std::min<long long>(left, 100)));
  }
  // On timeout the job is ended and the process waited for, so the reader's ReadFile returns and
  // join cannot hang.
  if (waited != WAIT_OBJECT_0) {
    TerminateJobObject(job.h, 1);
    WaitForSingleObject(process.h, INFINITE);
  }
  reader.join();
  // A timeout is reported ahead of a too-large answer.
  if (waited != WAIT_OBJECT_0) {
    result.outcome = ChildOutcome::WaitedTooLong;
    return result;
  }
  if (tooLarge) {
    result.outcome = ChildOutcome::AnswerTooLarge;
    return result;
  }
  DWORD code = 1;
  GetExitCodeProcess(process.h, &code);
  FILETIME created, exited, kernel, user;
  const bool timed = GetProcessTimes(process.h, &created, &exited, &kernel, &user);
  const unsigned long long userTime =
      (static_cast<unsigned long long>(user.dwHighDateTime) << 32) | user.dwLowDateTime;
  if (code == 0) {
    result.outcome = ChildOutcome::Answered;
  } else if (timed && userTime >= static_cast<unsigned long long>(limits.cpuSeconds) * 10'000'000) {
    result.outcome = ChildOutcome::OutOfTime;
  } else if (code >= 0xC0000000u) {
    result.outcome = ChildOutcome::Crashed;
    char text[32];
    std::snprintf(text, sizeof text, "exception 0x%08lX", static_cast<unsigned long>(code));
    result.detail = text;
  } else {
    result.outcome = ChildOutcome::Failed;
  }
  return result;
}

std::optional<int> RunAsChildWhenAsked(int argc, char** argv,
                                       const std::vector<const ChildTask*>& tasks) {
  // The command line must be exactly the program, the option and a task name; any other runs the
  // program normally.
  if (argc != 3 || std::strcmp(argv[1], kChildOption) != 0) return std::nullopt;
  // A crash ends the child quietly: no dialog waits for a user who cannot see it.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // Binary mode stops the C runtime from translating line endings in the argument and the answer.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  std::string argument;
  char buffer[4096];
  // All of standard input is read before the task runs; the parent closes its end after writing,
  // which ends this loop.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) argument.append(buffer, n);
  // Returns 3 when the task throws, 0 after flushing its output, and 2 when no task has the name.
  for (const ChildTask* task : tasks) {
    if (std::strcmp(task->name, argv[2]) != 0) continue;
    try {
      task->run(argument, _fileno(stdout));
    } catch (...) {
      return 3;
    }
    // Output the task wrote through the C stream's buffer must reach the pipe before the process
    // exits.
    std::fflush(stdout);
    return 0;
  }
  return 2;
}

}  // namespace tallis
