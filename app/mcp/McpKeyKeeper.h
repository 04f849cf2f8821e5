#pragma once
// Keeps the tool server's key between runs: in the desktop's keyring, or, where no keyring takes
// it, in an owner-only file of the application-support folder, as the endpoint file holds it.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/CredentialStore.h"
#include "state/account/LocalFiles.h"

namespace nolvex {

class McpKeyKeeper : public std::enable_shared_from_this<McpKeyKeeper> {
 public:
  // The private file, "<key>.json" among the local files: it never leaves in a backup archive.
  static constexpr char kFileKey[] = "mcp_key";
  static constexpr char kFileName[] = "mcp_key.json";
  static constexpr char kKeyringService[] = "Nolvex";
  static constexpr char kKeyringEntry[] = "mcp_key";

  // A keeper that reads the key an earlier run kept when first asked to: the private file first
  // (a key there is newer than the keyring's, which had not taken it yet), then the keyring.
  static std::shared_ptr<McpKeyKeeper> over(std::shared_ptr<CredentialStore> keyring,
                                            std::optional<QString> folder);

  // Whether the key an earlier run kept is known (or a new one was kept meanwhile).
  bool loaded() const { return loaded_; }
  // Calls next once loaded, starting to read when nothing has asked yet; at once when loaded.
  void afterLoad(std::function<void()> next);
  // None until loaded, and when no run has made a key yet.
  const std::optional<QString>& key() const { return key_; }
  // The key from now on: the private file holds it until the keyring has taken it, so a run that
  // ends in between loses nothing. A keyring that refuses it is reported once per run.
  void keep(const QString& key);

 private:
  McpKeyKeeper(std::shared_ptr<CredentialStore> keyring, std::optional<QString> folder);
  void begin();
  bool begun_ = false;
  void finishLoad(const Result<std::optional<QString>>& read);
  // The key is known (or known to be missing): everyone waiting for it goes on.
  void markLoaded();
  void handToKeyring(const QString& key);
  // The key of the private file; none when there is no file or it holds no key.
  std::optional<QString> keyOfFile() const;
  void writeFile(const QString& key);

  std::shared_ptr<CredentialStore> keyring_;
  LocalFiles files_;
  bool loaded_ = false;
  std::optional<QString> key_;
  std::vector<std::function<void()>> waiting_;
  bool reportedNoKeyring_ = false;
};

// A key as the controller makes it: 64 lower-case hexadecimal digits.
bool isMcpKey(const QString& text);

}  // namespace nolvex
