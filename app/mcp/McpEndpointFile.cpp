/*
 * Writes and removes the small JSON file that holds the server's address and token. write() and
 * clear() both ask path() for the location first and pass its error on, so without a folder
 * neither touches the disk.
 */
#include "mcp/McpEndpointFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "core/Json.h"

namespace nolvex {

McpEndpointFile::McpEndpointFile(std::shared_ptr<const AppFolders> folders)
    : folders_(std::move(folders)) {}

// The time keeps three millisecond digits, so 45 ms ends in ".045".
QString endpointFileText(const QString& token, const QString& url, const QDateTime& now) {
  Json out = Json::object();
  out["url"] = toUtf8(url);
  out["token"] = toUtf8(token);
  // Local time without a zone; the clock carries milliseconds, never microseconds.
  out["updatedAt"] = toUtf8(now.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
  return fromUtf8(out.dump(2));
}

Result<QString> McpEndpointFile::path() const {
  const Result<QString> folder = folders_->applicationSupport();
  if (!folder) return folder;
  return Result<QString>::success(QDir(*folder).filePath(QLatin1String(kFileName)));
}

Status McpEndpointFile::write(const QString& token, const QString& url,
                              const QDateTime& now) const {
  const Result<QString> target = path();
  if (!target) return Status::failure(target.error());
  // Data goes to a temporary file that replaces the target only on commit(); on any earlier return
  // it is discarded and the previous file stays.
  QSaveFile file(*target);
  if (!file.open(QIODevice::WriteOnly)) return Status::failure(file.errorString());
  // The token is a secret: no other account may read it, not even between write and rename.
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return Status::failure(file.errorString());
  const QByteArray bytes = endpointFileText(token, url, now).toUtf8();
  // A short write counts as a failure, so a truncated file is never committed.
  if (file.write(bytes) != bytes.size() || !file.commit())
    return Status::failure(file.errorString());
  return Status::success();
}

Status McpEndpointFile::clear() const {
  const Result<QString> target = path();
  if (!target) return Status::failure(target.error());
  QFile file(*target);
  // A file that is already gone counts as cleared, so switching off twice succeeds.
  if (file.exists() && !file.remove()) return Status::failure(file.errorString());
  return Status::success();
}

}  // namespace nolvex
