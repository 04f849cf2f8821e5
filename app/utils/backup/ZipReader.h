#pragma once
// Reads one zip archive: the list of its entries and the bytes of one entry streamed to a file.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"

struct zip;

namespace nolvex {

struct ZipEntryInfo {
  qint64 index = 0;
  QString name;  // as stored, UTF-8 decoded; a folder's ends with "/"
  quint64 size = 0;
  quint64 compressedSize = 0;
  qint64 modified = 0;               // whole seconds since the Unix epoch
  std::optional<quint32> unixMode;   // the full Unix mode when the entry carries one
  bool isFolder = false;
  bool isSymlink = false;
};

class ZipReader {
 public:
  // Opens the archive and checks its directory against its end record; a damaged or truncated
  // file is an error.
  static Result<std::unique_ptr<ZipReader>> open(const QString& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<ZipEntryInfo>& entries() const { return entries_; }
  // Streams the entry into a new file at targetPath (never over an existing one, never through
  // a link), owner-only until the caller sets its mode; the checksum and length are checked, and
  // a broken copy is removed.
  Status extractTo(const ZipEntryInfo& entry, const QString& targetPath) const;

 private:
  explicit ZipReader(struct zip* archive);

  struct zip* archive_;
  std::vector<ZipEntryInfo> entries_;
};

}  // namespace nolvex
