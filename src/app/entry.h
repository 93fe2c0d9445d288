#pragma once
// The program's commands, shared by its two programs: `tallis-reports`, which runs the commands
// without a window on its own and loads no Qt, and the desktop program, which has the windows
// and writes PDFs and to which the other hands over what it cannot do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pdf_support.h"
#include "platform/credential_store.h"

namespace tallis {

struct ProgramParts {
  // The main window; empty in the program without windows.
  std::function<int(int argc, char** argv, const std::string& settingsFile)> desktop;
  PdfSupport pdf;
  // Runs the desktop program with the same arguments instead, for what this one cannot do.
  std::function<int(char** argv)> handOver;
  // The system's credential store, where the program has one (the mail server's password).
  std::function<std::shared_ptr<CredentialStore>()> credentials{};
};

// The message for arguments the command line does not expect, showing option names only.
std::string UnexpectedArgumentsText(const std::vector<std::string>& arguments);

int RunProgram(int argc, char** argv, const ProgramParts& parts);

}  // namespace tallis
