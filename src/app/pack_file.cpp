/*
 * Reads the pack's "key=value" defaults text and fills only the options the command line left
 * empty, and PackFileBeside gives the path of that file next to the settings file. WithPackFile
 * walks the text one line at a time, skips blank and comment lines, and stops at the first bad
 * line with a Failure that names the file and the line.
 */
#include "app/pack_file.h"

namespace tallis {
namespace {

// Strips spaces and tabs from both ends but a carriage return from the end only, so a line with
// CRLF endings loses its trailing "\r".
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

Result<PackOptions> WithPackFile(PackOptions o, std::string_view text,
                                 const std::string& fileName) {
  // Counts every line, blank and comment lines included, so the number in a refusal matches the
  // file's own line numbering.
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // A last line with no newline, or a final newline, leaves `text` empty, so the loop ends
    // without an extra blank line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    auto refused = [&](const std::string& why) {
      return Failure(fileName + ", line " + std::to_string(number) + ": " + why);
    };
    // Only the first "=" splits, so "Smtp=a=b" gives key "Smtp" and value "a=b".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return refused("no \"=\" in the line");
    const std::string key(Trimmed(line.substr(0, equals)));
    const std::string value(Trimmed(line.substr(equals + 1)));
    // The first non-empty value wins, whether it comes from the command line or from an earlier
    // line of the file; an empty value sets nothing.
    auto take = [&](std::string& option) {
      if (option.empty()) option = value;
    };
    // A flag can only be turned on: "1" sets it, and "0" leaves a true from the command line as it
    // is.
    auto flag = [&](bool& option) -> bool {
      if (value != "0" && value != "1") return false;
      option = option || value == "1";
      return true;
    };
    if (key == "Jobs") {
      take(o.jobs);
    } else if (key == "Folder") {
      take(o.folder);
    } else if (key == "MailFrom") {
      take(o.mailFrom);
    } else if (key == "Smtp") {
      take(o.smtp);
    } else if (key == "SmtpUser") {
      take(o.smtpUser);
    } else if (key == "SmtpCaFile") {
      take(o.smtpCaFile);
    } else if (key == "MailTo") {
      // Addresses from the command line or from an earlier MailTo line stop this line from being
      // read at all.
      if (!o.mailTo.empty()) continue;  // the command line's addresses, not added to
      // `from <= size` keeps the text after the last comma; for "a@x, b@y," this gives "a@x" and
      // "b@y", the empty piece is dropped, and `from` ends at size+1.
      for (size_t from = 0; from <= value.size();) {
        const size_t comma = std::min(value.find(',', from), value.size());
        const std::string address(Trimmed(std::string_view(value).substr(from, comma - from)));
        if (!address.empty()) o.mailTo.push_back(address);
        from = comma + 1;
      }
    } else if (key == "Strict" || key == "NoWorkbook") {
      if (!flag(key == "Strict" ? o.strict : o.noWorkbook))
        return refused(key + " takes 1 or 0, not \"" + value + "\"");
    } else {
      // Keys are compared case by case, so "jobs" is refused.
      return refused("\"" + key +
                     "\" is not a key of the pack's file (Jobs, Folder, MailTo, MailFrom, Smtp, "
                     "SmtpUser, SmtpCaFile, Strict, NoWorkbook)");
    }
  }
  return o;
}

std::filesystem::path PackFileBeside(const std::filesystem::path& settingsFile) {
  return settingsFile.parent_path() / kPackFileName;
}

}  // namespace tallis
