/*
 * Reads an --smtp URL into an SmtpServer, and turns what a failed send saw (SmtpTrouble) into a
 * DeliveryFailure and the user's message. ReadSmtpUrl takes the security and default port from the
 * scheme, then splits host from port, keeping a bracketed address whole with its brackets; it
 * answers with a problem string instead of throwing. DeliveryFailureOf looks at the server's reply
 * codes before the transport's trouble, so a refusal the server stated wins over the state of the
 * connection that followed it.
 */
#include "platform/mail_delivery.h"

#include <charconv>

namespace tallis {
namespace {

// Host and port joined by a colon, as every message here names the server.
std::string ServerName(const SmtpServer& s) {
  return s.host + ":" + std::to_string(s.port);
}

// Empty when no reply line was seen, so no empty parentheses reach the message.
std::string ServerSaid(const SmtpTrouble& t) {
  if (t.replyText.empty()) return {};
  return " (the server said: " + t.replyText + ")";
}

}  // namespace

SmtpUrlRead ReadSmtpUrl(std::string_view url, bool insecure) {
  SmtpUrlRead read;
  // Each refusal hands back the read with problem set; server may already hold the scheme's
  // security and port by then.
  const auto refuse = [&](std::string why) {
    read.problem = std::move(why);
    return read;
  };
  std::string_view rest;
  // substr stops at the view's end, so a URL shorter than the scheme simply fails to match.
  if (url.substr(0, 8) == "smtps://") {
    read.server.security = SmtpSecurity::ImplicitTls;
    read.server.port = 465;
    rest = url.substr(8);
  } else if (url.substr(0, 7) == "smtp://") {
    read.server.security = SmtpSecurity::StartTls;
    read.server.port = 587;
    rest = url.substr(7);
  } else {
    return refuse("--smtp takes smtps://HOST:465 or smtp://HOST:587");
  }
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // Any of these means a user, a path, a query, a fragment, a backslash or whitespace, none of
  // which the URL may hold.
  if (rest.find_first_of("@/?#\\ \t\r\n") != std::string_view::npos)
    return refuse("--smtp takes a server and a port only: no user, password or path in it");
  std::string_view host = rest, port;
  // A bracketed address keeps its brackets in host, and its inner colons are not taken as the
  // port's: [::1]:2525 gives host [::1] and port 2525.
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return refuse("--smtp: the address has no closing ]");
    host = rest.substr(0, close + 1);
    const auto after = rest.substr(close + 1);
    if (!after.empty() && after.front() != ':') return refuse("--smtp: a port must follow ':'");
    if (!after.empty()) port = after.substr(1);
  } else if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  if (host.empty() || host == "[]") return refuse("--smtp names no server");
  // A trailing colon with no digits (host:) enters here with an empty port and is refused rather
  // than taking the default.
  if (!port.empty() || rest.find(':') != std::string_view::npos) {
    int number = 0;
    // from_chars must consume the whole port: 58x7 stops early and is refused, as are 0 and 70000.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535)
      return refuse("--smtp: the port must be a number from 1 to 65535");
    read.server.port = number;
  }
  read.server.host = std::string(host);
  if (insecure && read.server.security == SmtpSecurity::ImplicitTls)
    return refuse("--smtp-insecure is for an smtp:// server; smtps:// is always encrypted");
  read.server.insecure = insecure;
  return read;
}

DeliveryResult DeliveryFailureOf(const SmtpTrouble& t, const SmtpServer& server) {
  const std::string at = ServerName(server);
  // Any 4xx or 5xx reply counts as the server's refusal; lower codes and 0 (no reply) do not.
  const bool refusal = t.lastReply >= 400;
  // A size limit shows as 552 (or the enhanced code 5.3.4) to MAIL, RCPT or the message.
  if (refusal && (t.lastReply == 552 || t.replyText.find("5.3.4") != std::string::npos))
    return {DeliveryFailure::SizeLimit,
            "the mail server " + at + " refused the message as too large" + ServerSaid(t)};
  // 530: the server takes nothing before a login.
  if (t.transport == TransportTrouble::Login || (refusal && t.command == "AUTH") ||
      t.lastReply == 530)
    return {DeliveryFailure::Authentication, "the mail server " + at + " refused the login" +
                                                 ServerSaid(t) +
                                                 "; check the user and the password"};
  // RCPT and MAIL are told apart so that the message names the recipient Watch recorded, or the
  // sender.
  if (refusal && t.command == "RCPT")
    return {DeliveryFailure::AddressRefused,
            "the mail server " + at + " refused the recipient " + t.rcptAddress + ServerSaid(t)};
  if (refusal && t.command == "MAIL")
    return {DeliveryFailure::AddressRefused,
            "the mail server " + at + " refused the sender's address" + ServerSaid(t)};
  // The transport's trouble decides only when no reply above has classified the failure.
  switch (t.transport) {
    case TransportTrouble::NoConnection:
      return {DeliveryFailure::CouldNotConnect,
              "could not reach the mail server " + at + ": " + t.detail};
    // The hint about the certificate is added only when the library's own words do not mention
    // one.
    case TransportTrouble::Tls:
      return {DeliveryFailure::Tls, "no secure connection to the mail server " + at + ": " +
                                        t.detail +
                                        (t.detail.find("certificate") != std::string::npos
                                             ? std::string()
                                             : std::string(" (its certificate or its TLS)"))};
    case TransportTrouble::Broken:
    case TransportTrouble::TimedOut:
      // A broken or timed-out connection after a 4xx or 5xx reply falls through to Refused, so
      // that the server's words are shown.
      if (!refusal)
        return {DeliveryFailure::ConnectionLost, "the connection to the mail server " + at +
                                                     " was lost during the send: " + t.detail};
      break;
    // None and Other, with any trouble not handled above, go to the general refusal.
    default:
      break;
  }
  // The general refusal quotes the server's last reply and the library's detail, each only when
  // present.
  return {DeliveryFailure::Refused, "the mail server " + at + " did not take the message" +
                                        ServerSaid(t) +
                                        (t.detail.empty() ? std::string() : ": " + t.detail)};
}

}  // namespace tallis
