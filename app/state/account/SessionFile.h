#pragma once
// The name of the file in the application-support folder that keeps the sign-in session, and of
// the keyring entry that keeps its refresh token.

namespace nolvex {

struct SessionFile {
  // The key of the session among the private files; its file is the key with ".json" added.
  static constexpr char kKey[] = "nolvex_session";
  static constexpr char kFileName[] = "nolvex_session.json";
  // Where the refresh token lives while a keyring is reachable.
  static constexpr char kKeyringService[] = "Nolvex";
  static constexpr char kKeyringEntry[] = "nolvex_session";
};

}  // namespace nolvex
