#pragma once
// The sign-in session as its file holds it: the account, and the refresh token only while no
// keyring keeps it.

#include <QString>
#include <optional>

#include "models/account/Account.h"

namespace nolvex {

struct StoredSession {
  Account account;
  std::optional<QString> refresh;

  // {"id", "email", "name" (text or null)} then "refresh" when present, in that order.
  QString toText() const;
  // Needs an object with non-empty text "id" and "email", text or null "name", and "refresh"
  // absent or text; anything else reads as no session at all. The account has no username.
  static std::optional<StoredSession> fromText(const QString& text);

  bool operator==(const StoredSession&) const = default;
};

}  // namespace nolvex
