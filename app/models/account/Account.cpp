/*
 * Turns an account into compact JSON text and back, and picks the text shown for it. encode goes
 * through toJson and decode through fromJson, so the one-letter keys must match in both. Reading
 * is strict about the id and the e-mail but lenient about the two names, so a damaged name does
 * not lose the account.
 */
#include "models/account/Account.h"

namespace nolvex {

namespace {

std::optional<QString> accountTextAt(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return fromUtf8(it->get_ref<const std::string&>());
}

}  // namespace

Json Account::toJson() const {
  Json json = Json::object();
  json["i"] = toUtf8(id);
  json["e"] = toUtf8(email);
  if (displayName) json["n"] = toUtf8(*displayName);
  if (username) json["u"] = toUtf8(*username);
  return json;
}

std::optional<Account> Account::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const std::optional<QString> id = accountTextAt(json, "i");
  const std::optional<QString> email = accountTextAt(json, "e");
  if (!id || id->isEmpty() || !email || email->isEmpty()) return std::nullopt;
  // A name of a wrong type, such as "n": 5, becomes none here and the account still loads.
  return Account{*id, *email, accountTextAt(json, "n"), accountTextAt(json, "u")};
}

std::optional<QString> Account::encode(const std::optional<Account>& account) {
  if (!account) return std::nullopt;
  return dumpJson(account->toJson());
}

std::optional<Account> Account::decode(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  try {
    const Json json = parseJson(*text);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return fromJson(json);
  } catch (...) {
    return std::nullopt;
  }
}

QString Account::label() const {
  if (displayName) {
    const QString trimmed = displayName->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return email;
}

Account Account::copyWith(const std::optional<QString>& newDisplayName) const {
  Account copy = *this;
  // An empty string replaces the name too, after which label() falls back to the e-mail; no
  // argument sets the name back to none.
  if (newDisplayName) copy.displayName = newDisplayName;
  return copy;
}

}  // namespace nolvex
