#pragma once
// Whether the planner must ask the user to sign in now, and what this run has asked or found.

#include "core/cells/Cells.h"

namespace nolvex {

enum class LoginRequirement {
  unknown,      // the app-wide row has not loaded yet
  unavailable,  // accounts cannot be used in this run
  satisfied,    // an account is stored
  required,     // a sign-in was asked for and nobody is signed in
  guest,        // nobody is signed in and nothing asks for it
};

// Set by `requestSignIn`; cleared by the sign-in screen and the account driver. Never stored.
extern const StateCell<bool> signInRequestedProvider;
// Set when a sign-in found accounts not switched on. Never stored.
extern const StateCell<bool> loginWaivedProvider;
// The first that applies: row not loaded, gateway without accounts, account stored, waived,
// requested, otherwise guest.
extern const Cell<LoginRequirement> loginRequirementProvider;

// Asks for a sign-in; answers true.
bool requestSignIn(Container& container);

}  // namespace nolvex
