#pragma once
// Which account to adopt when the gateway's live state and the stored account disagree.

#include <optional>

#include "models/account/Account.h"
#include "models/account/AuthState.h"

namespace nolvex {

// Signed in while another id is stored: the signed-in id, e-mail and display name (no username).
// None in every other case: not signed in, nothing stored, or the same id.
std::optional<Account> reconciledAccount(const AuthState& state,
                                         const std::optional<Account>& stored);

}  // namespace nolvex
