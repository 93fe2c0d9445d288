/*
 * Builds a multipart message as an SMTP server takes it from a MailMessage, together with the
 * encoders that message relies on. MessageText first checks every address with MailAddressProblem
 * and every header text for control characters, throwing std::invalid_argument before any byte is
 * written. The body goes as 7bit when it is ASCII with no line over 998 characters, else as
 * base64; attachments always go as base64 in lines of 76. Header text outside ASCII is wrapped by
 * EncodedHeaderText, and file names by FileNameParameter.
 */
#include "platform/mail_message.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tallis {
namespace {

constexpr std::string_view kCrlf = "\r\n";

// Printable ASCII only, space to tilde: tab, line breaks and bytes of 0x80 and above fail; empty
// text passes.
bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f;
  });
}

// Any byte below 0x20 (tab, CR and LF included) or DEL; bytes of 0x80 and above pass, so UTF-8
// text is allowed.
bool HasLineBreakOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// A header value with a line break could end its header and start another, so such text is refused
// before use.
void RequireHeaderText(std::string_view text, const char* what) {
  if (HasLineBreakOrControl(text))
    throw std::invalid_argument(std::string("the mail's ") + what +
                                " holds a line break or a control character");
}

// Throws the problem text itself, so the user sees which rule the address broke.
void RequireAddress(std::string_view address) {
  if (const std::string problem = MailAddressProblem(address); !problem.empty())
    throw std::invalid_argument(problem);
}

// Base64 in lines of 76 characters, each ended by CRLF.
std::string Base64Lines(std::string_view bytes) {
  const std::string flat = Base64(bytes);
  std::string lines;
  // Two CRLF bytes for each full line of 76, plus two more: 200 characters make 3 lines and
  // reserve 200 + 2*2 + 2 = 206, the exact size.
  lines.reserve(flat.size() + flat.size() / 76 * 2 + 2);
  // Every line ends with CRLF, the last one too; empty input gives an empty string.
  for (size_t at = 0; at < flat.size(); at += 76) {
    lines.append(flat, at, 76);
    lines += kCrlf;
  }
  return lines;
}

// The body's lines ended by CRLF, whatever ended them before.
std::string CrlfLines(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // CR is dropped and LF becomes CRLF, so LF and CRLF endings both come out as CRLF, and a lone
    // CR vanishes.
    if (text[i] == '\r') continue;
    if (text[i] == '\n')
      out += kCrlf;
    else
      out += text[i];
  }
  // A final CRLF is added when missing, so the boundary line that follows starts on its own line;
  // empty text becomes a single CRLF.
  if (out.size() < 2 || out.compare(out.size() - 2, 2, kCrlf) != 0) out += kCrlf;
  return out;
}

// More than 998 characters between LFs (a CR counts too) means the body cannot go as 7bit.
bool HasLongLine(std::string_view text) {
  size_t length = 0;
  for (char c : text) {
    length = (c == '\n') ? 0 : length + 1;
    if (length > 998) return true;
  }
  return false;
}

// RFC 2231's form of a file name that is not plain ASCII, or holds a quote or backslash.
std::string FileNameParameter(std::string_view name) {
  // Plain ASCII with no quote or backslash is kept as a quoted string.
  if (IsPlainAscii(name) && name.find_first_of("\"\\") == std::string_view::npos)
    return "filename=\"" + std::string(name) + "\"";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded = "filename*=UTF-8''";
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Letters, digits and these marks are kept; any other byte, each byte of a UTF-8 character
    // included, becomes %XX, so a space gives %20.
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
        std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[u >> 4];
      encoded += kHex[u & 0xf];
    }
  }
  return encoded;
}

}  // namespace

std::string MailAddressProblem(std::string_view address) {
  // A non-ASCII address is left out of the messages below, which then name no address.
  const std::string shown = IsPlainAscii(address) ? std::string(address) : std::string();
  if (address.empty()) return "a mail address is empty";
  if (HasLineBreakOrControl(address) || address.find(' ') != std::string_view::npos)
    return "a mail address may not hold spaces, line breaks or control characters";
  // Characters that would make the text a display name, a group, or a quoted or bracketed form.
  if (address.find_first_of("<>\"(),;:[]\\") != std::string_view::npos)
    return "the mail address " + shown + " may not hold brackets, quotes or separators";
  // Exactly one @ with text on both sides: a@b passes, while @b, a@ and a@b@c fail.
  const size_t at = address.find('@');
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos ||
      at == 0 || at + 1 == address.size())
    return "the mail address " + shown + " is not of the form name@domain";
  return {};
}

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for every three bytes, rounding up: 5 bytes reserve 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Whole three-byte groups first; one or two bytes left over are padded below.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left gives two characters and ==, two bytes give three and one =: "M" becomes TQ==,
  // "Ma" becomes TWE=.
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string MailDate(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Flooring to whole days splits the moment into a calendar date and the time within that day,
  // both in UTC.
  const auto day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(moment - day)};
  // Pads to two digits: 7 becomes 07.
  auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  // weekday's C encoding counts Sunday as 0, matching kDays.
  return std::string(kDays[weekday{day}.c_encoding()]) + ", " +
         two(static_cast<unsigned>(date.day())) + " " +
         kMonths[static_cast<unsigned>(date.month()) - 1] + " " +
         std::to_string(static_cast<int>(date.year())) + " " + two(time.hours().count()) + ":" +
         two(time.minutes().count()) + ":" + two(time.seconds().count()) + " +0000";
}

std::string EncodedHeaderText(std::string_view text) {
  if (IsPlainAscii(text)) return std::string(text);
  // 39 bytes make 52 base64 characters: with "=?UTF-8?B?" and "?=" a word of 64, which leaves
  // room for a header name of 12 on the first line. A character is never split between words.
  constexpr size_t kChunk = 39;
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    // Steps back while the byte at end is a UTF-8 continuation byte (10xxxxxx), so the chunk ends
    // just before a character's first byte.
    size_t end = std::min(text.size(), at + kChunk);
    while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
      --end;
    // Each word after the first starts a folded line: CRLF and a space.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(text.substr(at, end - at)) + "?=";
    at = end;
  }
  return out;
}

std::string ContentTypeOfFile(std::string_view fileName) {
  // The name's tail is lower-cased and compared with a lower-case extension, so REPORT.PDF matches
  // .pdf.
  auto endsWith = [&](std::string_view tail) {
    if (fileName.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), fileName.end() - tail.size(), [](char a, char b) {
      return a == std::tolower(static_cast<unsigned char>(b));
    });
  };
  if (endsWith(".pdf")) return "application/pdf";
  if (endsWith(".xlsx")) return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  return "application/octet-stream";
}

std::string MessageText(const MailMessage& m) {
  RequireAddress(m.from);
  // A message needs at least one recipient, besides each address passing the check.
  if (m.to.empty()) throw std::invalid_argument("the mail has no recipient");
  for (const auto& address : m.to) RequireAddress(address);
  RequireHeaderText(m.subject, "subject");
  RequireHeaderText(m.date, "date");
  RequireHeaderText(m.messageId, "message ID");
  for (const auto& file : m.attachments) {
    RequireHeaderText(file.fileName, "attachment's name");
    RequireHeaderText(file.contentType, "attachment's type");
  }

  // Plain ASCII lines go as they are; anything else in base64, so no server must take 8-bit text.
  const bool plainBody = std::all_of(m.body.begin(), m.body.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
                         !HasLongLine(m.body);
  // CrlfLines runs before base64, so the decoded text has CRLF endings too.
  const std::string body = plainBody ? CrlfLines(m.body) : Base64Lines(CrlfLines(m.body));
  // Base64 never holds "=_"; a plain body is searched.
  std::string boundary = "=_tallis_part_";
  while (body.find(boundary) != std::string::npos) boundary += 'x';

  std::string out;
  out += "From: " + m.from + std::string(kCrlf);
  out += "To: ";
  // Each further recipient follows a comma and a folded line: a and b give "To: a,\r\n b".
  for (size_t i = 0; i < m.to.size(); ++i) out += (i ? ",\r\n " : "") + m.to[i];
  out += kCrlf;
  out += "Subject: " + EncodedHeaderText(m.subject) + std::string(kCrlf);
  // Date and Message-ID are written only when given.
  if (!m.date.empty()) out += "Date: " + m.date + std::string(kCrlf);
  if (!m.messageId.empty()) out += "Message-ID: <" + m.messageId + ">" + std::string(kCrlf);
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
  out += kCrlf;
  // The body is the first part; each part opens with -- and the boundary.
  out += "--" + boundary + std::string(kCrlf);
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out +=
      plainBody ? "Content-Transfer-Encoding: 7bit\r\n" : "Content-Transfer-Encoding: base64\r\n";
  out += kCrlf;
  out += body;
  for (const auto& file : m.attachments) {
    out += "--" + boundary + std::string(kCrlf);
    out += "Content-Type: " + file.contentType + std::string(kCrlf);
    out +=
        "Content-Disposition: attachment; " + FileNameParameter(file.fileName) + std::string(kCrlf);
    out += "Content-Transfer-Encoding: base64\r\n";
    out += kCrlf;
    out += Base64Lines(file.bytes);
  }
  // The boundary with -- after it closes the multipart, and nothing follows it.
  out += "--" + boundary + "--" + std::string(kCrlf);
  return out;
}

}  // namespace tallis
