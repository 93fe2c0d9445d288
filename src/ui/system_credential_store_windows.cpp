/*
 * Gives the Windows build a CredentialManagerStore as its system credential store.
 */
#include "platform/credential_manager_store_windows.h"
#include "ui/system_credential_store.h"

namespace tallis {

std::shared_ptr<CredentialStore> SystemCredentialStore() {
  return std::make_shared<CredentialManagerStore>();
}

}  // namespace tallis
