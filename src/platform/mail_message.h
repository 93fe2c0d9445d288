#pragma once
// One e-mail message as the bytes an SMTP server takes: headers, a plain-text body and files
// attached in base64. Plain logic: the caller gives the date and the message's ID, so the same
// inputs always give the same bytes.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tallis {

struct MailAttachment {
  std::string fileName;     // UTF-8, as the recipient will see it
  std::string contentType;  // "application/pdf"
  std::string bytes;
};

struct MailMessage {
  std::string from;             // a bare address: owner@example.test
  std::vector<std::string> to;  // bare addresses
  std::string subject;          // UTF-8
  std::string body;             // UTF-8 plain text, lines ended by "\n"
  std::vector<MailAttachment> attachments;
  std::string date;       // RFC 5322 form: "Wed, 02 Dec 2026 07:00:00 +0000"
  std::string messageId;  // without angle brackets: "unique@host"
};

// Why `address` cannot be used as a bare mail address (a line break or a space in it, angle
// brackets, no single "@", an empty side), or "" when it can. A line break would let the text
// add headers or SMTP commands of its own.
std::string MailAddressProblem(std::string_view address);

// A header value (after a name of up to 12 characters) in RFC 2047 encoded words when it is not
// plain ASCII, folded so that no line passes 76 characters; plain ASCII text is kept as it is.
std::string EncodedHeaderText(std::string_view text);

std::string Base64(std::string_view bytes);

// RFC 5322's form of a moment, in UTC: "Wed, 02 Dec 2026 07:00:00 +0000".
std::string MailDate(std::chrono::system_clock::time_point moment);

// The content type for a file by its extension: PDF, workbook, else application/octet-stream.
std::string ContentTypeOfFile(std::string_view fileName);

// The whole message, lines ended by CRLF. Throws std::invalid_argument when an address fails
// MailAddressProblem, or a header text holds a line break.
std::string MessageText(const MailMessage& message);

}  // namespace tallis
