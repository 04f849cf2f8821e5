/*
 * Works out from five watched cells whether the user must sign in; two of them are flags that
 * start out false, and `requestSignIn` raises one of these.
 */
#include "state/account/LoginGate.h"

#include "state/account/AuthCells.h"
#include "state/account/AuthGateway.h"
#include "state/companion/CompanionSettingsCells.h"

namespace nolvex {

const StateCell<bool> signInRequestedProvider{"signInRequestedProvider",
                                              [](Ref&) { return false; }};

const StateCell<bool> loginWaivedProvider{"loginWaivedProvider", [](Ref&) { return false; }};

const Cell<LoginRequirement> loginRequirementProvider{
    "loginRequirementProvider", [](Ref& ref) {
      // Every input is watched on every pass, so a change of any of them recomputes the gate.
      const bool loaded = ref.watch(companionSettingsLoadedProvider);
      const bool available = ref.watch(authGatewayProvider)->accountsAvailable();
      const bool stored = ref.watch(signedInProvider);
      const bool waived = ref.watch(loginWaivedProvider);
      const bool requested = ref.watch(signInRequestedProvider);
      // The order of the checks settles conflicts: a stored account with a request pending is
      // `satisfied`, and a waived login with a request pending is `unavailable`, so a request
      // counts only when nothing above it applies.
      if (!loaded) return LoginRequirement::unknown;
      if (!available) return LoginRequirement::unavailable;
      if (stored) return LoginRequirement::satisfied;
      if (waived) return LoginRequirement::unavailable;
      if (requested) return LoginRequirement::required;
      return LoginRequirement::guest;
    }};

bool requestSignIn(Container& container) {
  container.set(signInRequestedProvider, true);
  return true;
}

}  // namespace nolvex
