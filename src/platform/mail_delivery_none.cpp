// SendMail where the build has no mail library.
#include "platform/mail_delivery.h"

namespace tallis {

DeliveryResult SendMail(const SmtpServer&, const SmtpLogin&, const MailEnvelope&,
                        const std::string&) {
  return {DeliveryFailure::NotBuilt, "this build of the program cannot send mail"};
}

bool MailSupported() {
  return false;
}

}  // namespace tallis
