#pragma once
// The user's account at the accounts service, as the app-wide row stores it in compact JSON.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct Account {
  QString id;     // never empty
  QString email;  // never empty
  std::optional<QString> displayName;
  // A second name, carried through copies and JSON; the author of share links.
  std::optional<QString> username;

  // {"i", "e"} then "n" and "u" only when present, in that order.
  Json toJson() const;
  // Needs non-empty strings "i" and "e"; "n" and "u" only when strings; other keys ignored.
  static std::optional<Account> fromJson(const Json& json);

  // The JSON text stored for the account; none clears the stored account.
  static std::optional<QString> encode(const std::optional<Account>& account);
  // None for absent or blank text, text that is not a JSON object, or any decoding failure.
  static std::optional<Account> decode(const std::optional<QString>& text);

  // The trimmed display name when it is not blank, else the e-mail.
  QString label() const;
  // A copy with the new display name; without one, the old name stays.
  Account copyWith(const std::optional<QString>& newDisplayName = std::nullopt) const;

  bool operator==(const Account&) const = default;
};

}  // namespace nolvex
