#pragma once
// The pack's own small file of defaults, so that a scheduler's line stays one short command:
// "key=value" lines beside the settings file (TallisPack.ini), the command line's options over
// them. It is a file of its own: the settings file is read to its first lines only and rewritten
// whole by the program, which would drop keys it does not hold.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/pack_command.h"
#include "platform/result.h"

namespace tallis {

inline constexpr const char* kPackFileName = "TallisPack.ini";

// Takes the file's values where `given` has none: Jobs, Folder, MailTo (addresses separated by
// commas), MailFrom, Smtp, SmtpUser, SmtpCaFile, and Strict and NoWorkbook (1 or 0). Blank lines
// and lines starting with # or ; are skipped. An unknown key, a line without "=" or a flag other
// than 0 or 1 is refused, naming `fileName` and the line. The mail server's password is never
// taken from it.
Result<PackOptions> WithPackFile(PackOptions given, std::string_view text,
                                 const std::string& fileName);

// The file beside the settings file `settingsFile`.
std::filesystem::path PackFileBeside(const std::filesystem::path& settingsFile);

}  // namespace tallis
