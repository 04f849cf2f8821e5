/*
 * Maps a failure kind to a fixed English sentence for the user, with one general sentence for the
 * kinds that have no text of their own.
 */
#include "models/account/AuthFailure.h"

namespace nolvex {

QString message(AuthFailure failure) {
  // There is no default label, so a compiler with switch checks on can point out an enumerator
  // that has no case. A new enumerator left out here would still get the general sentence after
  // the switch.
  switch (failure) {
    case AuthFailure::wrongCode:
      return QStringLiteral("That code isn't right. Check it and try again.");
    case AuthFailure::codeExpired:
      return QStringLiteral("That code has ended. Ask for a new one.");
    case AuthFailure::codeJustSent:
      return QStringLiteral("A code was just sent. Check your inbox and spam, or wait a minute.");
    case AuthFailure::tooMany:
      return QStringLiteral("Too many codes for now. Use Google, or try again later.");
    case AuthFailure::emailDown:
      return QStringLiteral("We can't email you a code right now. Use Google, or try again later.");
    case AuthFailure::badEmail:
      return QStringLiteral("That doesn't look like an email address.");
    case AuthFailure::weakPassword:
      return QStringLiteral("Pick a longer password — at least 8 characters.");
    case AuthFailure::wrongCredentials:
      return QStringLiteral("That email and password don't match.");
    case AuthFailure::emailTaken:
      return QStringLiteral("There is already an account with that email.");
    case AuthFailure::nameTaken:
      return QStringLiteral("That name is taken. Try another.");
    case AuthFailure::offline:
      return QStringLiteral("Can't reach the server right now.");
    case AuthFailure::notConfigured:
      return QStringLiteral("Accounts are not switched on for this app yet.");
    case AuthFailure::signedOut:
      return QStringLiteral("No account signed in.");
    case AuthFailure::refused:
      return QStringLiteral("That didn't go through — check what you typed, then try again.");
    case AuthFailure::noPassword:
      return QStringLiteral("This account signs in with Google, so it has no password to change.");
    case AuthFailure::staleSignIn:
      return QStringLiteral("For your safety, sign out and back in, then try that again.");
    // Both leave the switch for the general sentence. A caller that wants to stay silent when the
    // user broke off the sign-in has to test for cancelled itself, since this returns text for it
    // as well.
    case AuthFailure::cancelled:
    case AuthFailure::unknown:
      break;
  }
  return QStringLiteral("That didn't work. Try again in a moment.");
}

}  // namespace nolvex
