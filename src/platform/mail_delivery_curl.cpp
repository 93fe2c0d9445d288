// SendMail through libcurl's SMTP.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/mail_delivery.h"

namespace tallis {
namespace {

// Deleters so the easy handle and the recipient list are freed on early returns as well as at the
// end of SendMail.
struct EasyFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Easy = std::unique_ptr<CURL, EasyFree>;
using List = std::unique_ptr<curl_slist, ListFree>;

// The read position in the message; bytes points at the envelope's message, which must outlive the
// transfer.
struct Upload {
  const std::string* bytes;
  size_t at = 0;
};

// libcurl's read callback: copies up to size*count bytes from the current position, and returns 0
// once all are sent, which ends the upload. A 100-byte message read through a 64-byte buffer goes
// as 64, then 36, then 0.
size_t ReadPart(char* buffer, size_t size, size_t count, void* data) {
  auto* upload = static_cast<Upload*>(data);
  const size_t n = std::min(size * count, upload->bytes->size() - upload->at);
  std::memcpy(buffer, upload->bytes->data() + upload->at, n);
  upload->at += n;
  return n;
}

// Cuts the debug data at its first CR or LF; with neither, the whole chunk is kept.
std::string FirstLine(const char* data, size_t size) {
  std::string line(data, size);
  line = line.substr(0, line.find_first_of("\r\n"));
  return line;
}

// The server's replies and the names of the commands sent, for the user's message. A command's
// arguments are kept only for RCPT (the address refused); AUTH's never, since they hold the
// password.
struct Watched {
  SmtpTrouble trouble;
  bool quitting = false;  // the farewell after a failure would hide the reply that failed
};

// libcurl's debug callback: records the server's last reply code and line and the name of the last
// command sent, which DeliveryFailureOf reads after the send; it returns 0 in every case.
int Watch(CURL*, curl_infotype type, char* data, size_t size, void* watched) {
  auto* w = static_cast<Watched*>(watched);
  SmtpTrouble* t = &w->trouble;
  // Once QUIT has gone out nothing more is recorded, so the farewell's reply does not replace the
  // one that failed.
  if (w->quitting) return 0;
  if (type == CURLINFO_HEADER_OUT && size >= 4 && std::string(data, 4) == "QUIT") {
    w->quitting = true;
    return 0;
  }
  if (type == CURLINFO_HEADER_IN) {
    const std::string line = FirstLine(data, size);
    // Only lines starting with three digits are replies; their text is cut at 200 characters.
    if (line.size() >= 3 &&
        std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })) {
      t->lastReply = std::stol(line.substr(0, 3));
      t->replyText = line.substr(0, 200);
    }
  } else if (type == CURLINFO_HEADER_OUT) {
    // Only the first 512 bytes of an outgoing line are looked at.
    const std::string line = FirstLine(data, std::min<size_t>(size, 512));
    // The command is the first word, upper-cased: "rcpt TO:<a@b>" gives RCPT.
    t->command = line.substr(0, line.find(' '));
    std::transform(t->command.begin(), t->command.end(), t->command.begin(), [](char c) {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    if (t->command == "RCPT") {
      // The address lies between the first < and the first >, when the > comes later; otherwise it
      // is left empty.
      const size_t open = line.find('<'), close = line.find('>');
      t->rcptAddress = open != std::string::npos && close > open
                           ? line.substr(open + 1, close - open - 1)
                           : std::string();
    } else if (t->command != "MAIL" && t->command != "DATA" && t->command != "EHLO" &&
               t->command != "HELO" && t->command != "STARTTLS") {
      // AUTH and the login's continuation lines: only that a login is under way.
      t->command = "AUTH";
    }
  }
  return 0;
}

// anyReply tells whether a reply code was seen: a timeout before any reply means the server was
// never reached, a timeout after one means the connection stalled.
TransportTrouble TroubleOfCode(CURLcode code, bool anyReply) {
  switch (code) {
    case CURLE_OK:
      return TransportTrouble::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return TransportTrouble::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
      return anyReply ? TransportTrouble::TimedOut : TransportTrouble::NoConnection;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return TransportTrouble::Tls;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      return TransportTrouble::Login;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
      return TransportTrouble::Broken;
    // A code not listed is Other, which DeliveryFailureOf reports as the general refusal unless a
    // reply code decided first.
    default:
      return TransportTrouble::Other;
  }
}

}  // namespace

DeliveryResult SendMail(const SmtpServer& server, const SmtpLogin& login,
                        const MailEnvelope& envelope, const std::string& caFile) {
  Easy curl(curl_easy_init());
  if (!curl) return {DeliveryFailure::Refused, "could not start the mail library"};
  CURL* c = curl.get();
  // The URL carries only scheme, host and port; the scheme chooses TLS from the start or STARTTLS.
  const std::string url =
      std::string(server.security == SmtpSecurity::ImplicitTls ? "smtps://" : "smtp://") +
      server.host + ":" + std::to_string(server.port);
  // libcurl writes its detailed error text here; when it stays empty, the code's generic text is
  // used instead.
  char error[CURL_ERROR_SIZE] = {};
  Watched watched;
  SmtpTrouble& trouble = watched.trouble;
  Upload upload{&envelope.message};

  List recipients;
  // curl_slist_append returns the list's head, which is the same pointer after the first item;
  // releasing before reset keeps the unique_ptr from freeing the list it is about to hold again.
  for (const auto& address : envelope.to) {
    curl_slist* more = curl_slist_append(recipients.get(), ("<" + address + ">").c_str());
    // On failure the list built so far is still owned by recipients and is freed on return.
    if (!more) return {DeliveryFailure::Refused, "out of memory"};
    recipients.release();
    recipients.reset(more);
  }
  const std::string from = "<" + envelope.from + ">";

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only the two SMTP schemes are allowed for the transfer.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // Keeps libcurl from using signals, such as for timeouts while resolving the host's name.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  // TLS is required unless plain text was asked for by name; the certificate is always checked.
  curl_easy_setopt(c, CURLOPT_USE_SSL, server.insecure ? CURLUSESSL_NONE : CURLUSESSL_ALL);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  // Without a user no login is attempted.
  if (!login.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, login.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, login.password.c_str());
  }
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadPart);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  // The size lets a server that states its limit refuse the message before it is sent.
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(envelope.message.size()));
  // Connecting gives up after 30 seconds; with no reply seen, TroubleOfCode reports that as
  // NoConnection.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A server that stops answering ends the send instead of holding up a scheduled run.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // A transfer under 1 byte per second for 120 seconds is aborted as timed out.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);
  // The debug callback is called only in verbose mode, so this is what lets Watch see the traffic.
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Watch);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &watched);

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) return {};
  // Watch has already filled the reply and command during perform; only the transport's trouble
  // and detail are added here.
  trouble.transport = TroubleOfCode(code, trouble.lastReply != 0);
  trouble.detail = error[0] ? std::string(error) : std::string(curl_easy_strerror(code));
  return DeliveryFailureOf(trouble, server);
}

bool MailSupported() {
  return true;
}

}  // namespace tallis
