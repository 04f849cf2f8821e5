#pragma once
// Turns a file picked anywhere on the disk into a copy the planner owns, in the "attachments"
// folder of the application-support folder, so an attachment survives the source moving away.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace nolvex {

class AppFolders;

class AttachmentStore {
 public:
  // Copies the file on a worker and then calls done, on context's thread while context lives,
  // with the copy's path; with the source path itself when no regular file is there or a
  // file-system error stops the copy (a partial copy is removed first).
  static void keep(const AppFolders& folders, const QString& sourcePath,
                   const std::optional<QString>& blockId, QObject* context,
                   std::function<void(const QString& keptPath)> done);
  // Keeps the files one after another, so each copy's name check sees the copies before it, and
  // then calls done with the kept paths in the given order, on context's thread while context
  // lives.
  static void keepAll(std::shared_ptr<const AppFolders> folders, const QStringList& sourcePaths,
                      const std::optional<QString>& blockId, QObject* context,
                      std::function<void(const QStringList& keptPaths)> done);
  // The blocking body of keep, for work that already runs off the main thread: the store folder
  // is the application-support folder's "attachments", or the error that kept it from being
  // resolved.
  static QString keepBlocking(const QString& supportFolder, const QString& sourcePath,
                              const std::optional<QString>& blockId, qint64 milliseconds);
  // "<owner prefix><base name>-<milliseconds>[-<counter>][.<extension>]", free in the folder;
  // the owner prefix is the owner id's first 8 characters made file-safe, then "_".
  static QString _uniqueName(const QString& storeFolder, const QString& sourcePath,
                             const std::optional<QString>& ownerId, qint64 milliseconds);
  // A regular file (links followed) is there; anything else, or an error, is false.
  static bool exists(const QString& path);
  // One component of the path is exactly "attachments".
  static bool isManaged(const QString& path);
};

}  // namespace nolvex
