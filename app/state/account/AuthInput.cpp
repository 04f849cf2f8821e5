/*
 * Checks an address's rough shape only.
 */
#include "state/account/AuthInput.h"

namespace nolvex::AuthInput {

bool looksLikeEmail(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.size() < 3 || trimmed.contains(QLatin1Char(' '))) return false;
  if (trimmed.count(QLatin1Char('@')) != 1) return false;
  const qsizetype at = trimmed.indexOf(QLatin1Char('@'));
  // "a@b" passes with the sign at 1, below 2; "ab@" fails with it at 2.
  return at > 0 && at < trimmed.size() - 1;
}

}  // namespace nolvex::AuthInput
