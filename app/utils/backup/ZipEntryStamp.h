#pragma once
// The modification time and permission bits a zip entry carries for its file or folder.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace nolvex {

struct ZipEntryStamp {
  qint64 modified = 0;  // whole seconds since the Unix epoch
  quint32 mode = 0;     // permission bits, without the file type

  // The stamp of what lies at path, the path itself when it is a link; nothing when it is gone.
  static std::optional<ZipEntryStamp> of(const QString& path);
};

}  // namespace nolvex
