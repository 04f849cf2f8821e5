#pragma once
// The cells through which the planner reads the sign-in gateway, the stored account and the
// gateway's live sign-in state.

#include <QString>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "models/account/Account.h"
#include "models/account/AuthState.h"

namespace nolvex {

class AuthGateway;

// The gateway; `AbsentAuth` unless start-up binds the live one at the root.
extern const Cell<std::shared_ptr<AuthGateway>> authGatewayProvider;
// The account stored in the app-wide row; none before the row loads.
extern const Cell<std::optional<Account>> accountProvider;
// True exactly while an account is stored.
extern const Cell<bool> signedInProvider;
// The gateway's sign-in states as it publishes them.
extern const StreamCell<AuthState> authChangesProvider;
// The signed-in account's id while the gateway's latest state is signed in; else none.
extern const Cell<std::optional<QString>> authedUidProvider;

}  // namespace nolvex
