#pragma once
// The system's secret store for the desktop program: QtKeychain's (the Secret Service, KWallet,
// the macOS keychain) on POSIX systems, the Credential Manager on Windows.
#include <memory>

#include "platform/credential_store.h"

namespace tallis {

std::shared_ptr<CredentialStore> SystemCredentialStore();

}  // namespace tallis
