#pragma once
// One file kept for a task (an attachment, a voice note, or a file block of one of its pages).

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "models/task/TaskEnums.h"

namespace nolvex {

struct StoredFile {
  QString path;
  StoredFileKind kind = StoredFileKind::attachment;
  QString blockId;
  QString blockTitle;
  QString trackId;
  QDateTime start;
  std::optional<qint64> bytes;  // absent when the file is missing
  std::optional<int> page;      // 1 = main page; absent for the task's own files
  std::optional<QString> pageBlockId;

  // The part of the path after its last "/" or "\".
  QString name() const;
  // The lower-cased part of the name after its last "."; empty for "name" or ".profile".
  QString extension() const;
  // "missing", "512 B", "2 KB" or "1.0 MB".
  QString sizeLabel() const;

  bool operator==(const StoredFile&) const = default;
};

// The size of the file at the path; absent when there is none there, it is not a regular file or
// it cannot be read.
std::optional<qint64> storedFileBytes(const QString& path);
// Sets every file's size from the disk. It stats each path, so a long list is measured off the
// main thread.
void measureStoredFiles(QList<StoredFile>& files);

}  // namespace nolvex
