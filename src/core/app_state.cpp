/*
 * Gives each run an in-memory credential store and the system locale source; the destructor
 * defined here lets unique_ptr delete these forward-declared types.
 */
#include "core/app_state.h"

#include "platform/credential_store.h"
#include "platform/locale_format.h"

namespace tallis {

AppState::AppState()
    : Credentials(std::make_unique<InMemoryCredentialStore>()),
      Locale(std::make_unique<SystemLocaleSource>()) {}

AppState::~AppState() = default;

}  // namespace tallis
