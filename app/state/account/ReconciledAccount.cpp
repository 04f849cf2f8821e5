/*
 * Prefers the live account over a stored one with another id; a new e-mail under the same id
 * changes nothing.
 */
#include "state/account/ReconciledAccount.h"

namespace nolvex {

std::optional<Account> reconciledAccount(const AuthState& state,
                                         const std::optional<Account>& stored) {
  const Account* live = signedInAccount(state);
  if (!live || !stored || stored->id == live->id) return std::nullopt;
  return Account{live->id, live->email, live->displayName, std::nullopt};
}

}  // namespace nolvex
