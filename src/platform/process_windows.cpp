#include <stdio.h>
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>

#include "platform/process.h"
#include "platform/wide_text_windows.h"

namespace tallis {
HandOver RunInPlaceOfThisProgram(const std::filesystem::path& program, char** argv) {
  HandOver result;
  std::wstring commandLine = QuotedArgument(program.native());
  for (char** arg = argv + 1; *arg; ++arg) commandLine += L" " + QuotedArgument(WideOfUtf8(*arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The same standard streams, redirected or not: a program without a console (the desktop one)
  // gets none of its own.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &info)) {
    result.error = WindowsErrorText(GetLastError());
    return result;
  }
  CloseHandle(info.hThread);
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  result.started = true;
  result.exitStatus = static_cast<int>(code);
  return result;
}

ProgramArguments::ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide) {
    for (int i = 0; i < count; ++i) texts_.push_back(Utf8OfWide(wide[i]));
    LocalFree(wide);
  } else {
    texts_.assign(argv, argv + argc);
  }
  for (auto& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
  SetConsoleOutputCP(CP_UTF8);
}

void RaiseOpenFileLimit() {
  _setmaxstdio(8192);  // the C runtime's streams; 512 by default
}

bool ErrorStreamIsTerminal() {
  // A console that takes escape sequences (Windows 10 and later, when asked); a redirected stream
  // or an old console gets plain lines.
  HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode)) return false;
  return SetConsoleMode(h, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void UseParentConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the Start menu or Explorer
  // Streams handed over (a file, a pipe, the console) stay; the others go to the console.
  const auto reopen = [](DWORD which, FILE* stream, const char* device, const char* mode) {
    const HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN)
      freopen(device, mode, stream);
  };
  reopen(STD_INPUT_HANDLE, stdin, "CONIN$", "r");
  reopen(STD_OUTPUT_HANDLE, stdout, "CONOUT$", "w");
  reopen(STD_ERROR_HANDLE, stderr, "CONOUT$", "w");
  SetConsoleOutputCP(CP_UTF8);
}

}  // namespace tallis
