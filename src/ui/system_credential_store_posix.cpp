/*
 * Gives the POSIX build a KeychainCredentialStore as its system credential store.
 */
#include "ui/keychain_credential_store.h"
#include "ui/system_credential_store.h"

namespace tallis {

std::shared_ptr<CredentialStore> SystemCredentialStore() {
  return std::make_shared<KeychainCredentialStore>();
}

}  // namespace tallis
