#pragma once
// Reads one zip archive: the list of its entries and the bytes of one entry streamed to a file.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <limits>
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
  // file is an error, and so is one of more than maxEntries entries (tooManyEntriesError), told
  // before any entry is listed.
  static Result<std::unique_ptr<ZipReader>> open(
      const QString& path, qint64 maxEntries = std::numeric_limits<qint64>::max());
  static QString tooManyEntriesError(qint64 maxEntries);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<ZipEntryInfo>& entries() const { return entries_; }
  // Streams the entry into a new file at targetPath (never over an existing one, never through
  // a link), owner-only until the caller sets its mode; the checksum and length are checked (never
  // more bytes than the entry's record gives), and a broken copy is removed. onChunk hears the
  // size of each piece written; answering false stops the copy, which is then removed.
  Status extractTo(const ZipEntryInfo& entry, const QString& targetPath,
                   const std::function<bool(quint64 bytes)>& onChunk = {}) const;

 private:
  explicit ZipReader(struct zip* archive);

  struct zip* archive_;
  std::vector<ZipEntryInfo> entries_;
};

}  // namespace nolvex
