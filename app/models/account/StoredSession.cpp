/*
 * Writes a sign-in session as JSON text and reads it back, refusing text that breaks the expected
 * shape. toText and fromText must agree on the key names and on which keys may be missing: "name"
 * has to be there, "refresh" may be absent.
 */
#include "models/account/StoredSession.h"

namespace nolvex {

namespace {

std::optional<QString> sessionTextAt(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return fromUtf8(it->get_ref<const std::string&>());
}

}  // namespace

QString StoredSession::toText() const {
  Json json = Json::object();
  json["id"] = toUtf8(account.id);
  json["email"] = toUtf8(account.email);
  // Null stands for no name; leaving the key out would make fromText refuse the text.
  json["name"] = account.displayName ? Json(toUtf8(*account.displayName)) : Json(nullptr);
  if (refresh) json["refresh"] = toUtf8(*refresh);
  return dumpJson(json);
}

std::optional<StoredSession> StoredSession::fromText(const QString& text) {
  const Json json = parseJson(text);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const std::optional<QString> id = sessionTextAt(json, "id");
  const std::optional<QString> email = sessionTextAt(json, "email");
  if (!id || id->isEmpty() || !email || email->isEmpty()) return std::nullopt;
  const auto name = json.find("name");
  if (name == json.end() || !(name->is_null() || name->is_string())) return std::nullopt;
  const auto refresh = json.find("refresh");
  if (refresh != json.end() && !refresh->is_string()) return std::nullopt;
  StoredSession session;
  // toText writes no username, so an account that had one compares unequal after a round trip.
  session.account = Account{*id, *email, sessionTextAt(json, "name"), std::nullopt};
  session.refresh = sessionTextAt(json, "refresh");
  return session;
}

}  // namespace nolvex
