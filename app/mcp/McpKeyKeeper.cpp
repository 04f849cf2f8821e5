/*
 * Loads one key per run, from the private file or else the keyring, and stores each new key in
 * both until the keyring has taken it. The first afterLoad starts the read; callers queue in
 * waiting_ until markLoaded releases them, whether or not a key was found. Keyring answers arrive
 * through callbacks that hold a weak pointer, so an answer that comes after the keeper is gone
 * does nothing.
 */
#include "mcp/McpKeyKeeper.h"

#include <QRegularExpression>

#include "core/Diagnostics.h"
#include "core/Json.h"

namespace nolvex {

bool isMcpKey(const QString& text) {
  static const QRegularExpression kKey(QStringLiteral("^[0-9a-f]{64}$"));
  return kKey.match(text).hasMatch();
}

std::shared_ptr<McpKeyKeeper> McpKeyKeeper::over(std::shared_ptr<CredentialStore> keyring,
                                                 std::optional<QString> folder) {
  // The constructor is private, which std::make_shared could not reach. Shared ownership is
  // required: weak_from_this gives the keyring callbacks nothing to lock otherwise.
  return std::shared_ptr<McpKeyKeeper>(new McpKeyKeeper(std::move(keyring), std::move(folder)));
}

McpKeyKeeper::McpKeyKeeper(std::shared_ptr<CredentialStore> keyring,
                           std::optional<QString> folder)
    : keyring_(std::move(keyring)), files_(std::move(folder)) {}

void McpKeyKeeper::begin() {
  begun_ = true;
  if (std::optional<QString> kept = keyOfFile()) {
    key_ = std::move(kept);
    // A key still in the file was not confirmed by the keyring before, so each run offers it
    // again. key_ is set first because the write callback compares against it.
    handToKeyring(*key_);
    markLoaded();
    return;
  }
  keyring_->read(QString::fromLatin1(kKeyringService), QString::fromLatin1(kKeyringEntry),
                 [weak = weak_from_this()](const Result<std::optional<QString>>& read) {
                   if (const auto self = weak.lock()) self->finishLoad(read);
                 });
}

void McpKeyKeeper::finishLoad(const Result<std::optional<QString>>& read) {
  // A key kept while the keyring was asked is newer than anything it answers.
  if (loaded_) return;
  // On a failed read or an unusable value key_ stays empty, yet the waiting callers are still
  // released below.
  if (!read.ok()) {
    printDiagnostic(QStringLiteral("could not read the tool server key from the keyring"),
                    read.error());
  } else if (read.value() && isMcpKey(*read.value())) {
    key_ = *read.value();
  } else if (read.value()) {
    printDiagnostic(QStringLiteral("the keyring's tool server key is not one"),
                    QStringLiteral("a new one is made when the server starts"));
  }
  markLoaded();
}

void McpKeyKeeper::markLoaded() {
  loaded_ = true;
  // The list is emptied before the calls run, and loaded_ is already true, so a callback that
  // calls afterLoad again runs at once instead of growing the list being walked.
  for (const auto& next : std::exchange(waiting_, {})) next();
}

void McpKeyKeeper::afterLoad(std::function<void()> next) {
  if (loaded_) {
    next();
    return;
  }
  // Queued before begin, which finishes within this call when the file holds a key and would
  // otherwise miss this caller.
  waiting_.push_back(std::move(next));
  if (!begun_) begin();
}

void McpKeyKeeper::keep(const QString& key) {
  key_ = key;
  // The file is written before the keyring is asked, since a successful keyring write clears it.
  // The key must satisfy isMcpKey, or the next run's load turns it down.
  writeFile(key);
  handToKeyring(key);
  if (!loaded_) markLoaded();
}

void McpKeyKeeper::handToKeyring(const QString& key) {
  keyring_->write(QString::fromLatin1(kKeyringService), QString::fromLatin1(kKeyringEntry), key,
                  [weak = weak_from_this(), key](const Status& written) {
                    const auto self = weak.lock();
                    // A newer key is on its way and decides where it is kept.
                    if (!self || self->key_ != key) return;
                    if (written.ok()) {
                      self->files_.writeLocal(QString::fromLatin1(kFileKey), std::nullopt);
                      return;
                    }
                    if (!self->reportedNoKeyring_) {
                      self->reportedNoKeyring_ = true;
                      printDiagnostic(QStringLiteral("no keyring keeps the tool server key, so "
                                                     "its private file does"),
                                      written.error());
                    }
                  });
}

std::optional<QString> McpKeyKeeper::keyOfFile() const {
  const std::optional<QString> text = files_.readLocal(QString::fromLatin1(kFileKey));
  if (!text) return std::nullopt;
  const Json stored = parseJson(*text);
  const auto token = stored.find("token");
  // A missing or non-string token becomes an empty string, which isMcpKey rejects below.
  const QString key = token != stored.end() && token->is_string()
                          ? fromUtf8(token->get_ref<const std::string&>())
                          : QString();
  if (!isMcpKey(key)) {
    printDiagnostic(QStringLiteral("the tool server key's private file holds no key"),
                    QStringLiteral("the keyring is asked instead"));
    return std::nullopt;
  }
  return key;
}

void McpKeyKeeper::writeFile(const QString& key) {
  Json stored = Json::object();
  stored["token"] = toUtf8(key);
  if (!files_.writeLocal(QString::fromLatin1(kFileKey), fromUtf8(stored.dump(2)))) {
    printDiagnostic(QStringLiteral("could not write the tool server key's private file"),
                    QStringLiteral("the key is kept only if the keyring takes it"));
  }
}

}  // namespace nolvex
