#pragma once
// Writes one zip archive: entries are recorded first, and close() reads their sources, writes a
// temporary file beside the target and renames it over the target only when all went well.

#include <QString>
#include <memory>
#include <optional>

#include "core/Result.h"
#include "utils/backup/ZipEntryStamp.h"

struct zip;

namespace nolvex {

class ZipWriter {
 public:
  // A new, empty archive for path; nothing is written there before close().
  static Result<std::unique_ptr<ZipWriter>> create(const QString& path);
  // Drops what was recorded when close() did not run or failed; the target stays as it was.
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // The file at sourcePath under the UTF-8 name, deflated, with the source's own time and mode
  // unless stamp gives others. The source is read only by close().
  Status addFile(const QString& sourcePath, const QString& name,
                 const std::optional<ZipEntryStamp>& stamp = std::nullopt);
  // A folder entry: name gets its trailing "/".
  Status addFolder(const QString& name, const ZipEntryStamp& stamp);
  // Writes the archive; on failure nothing of it is left at the target.
  Status close();

 private:
  explicit ZipWriter(struct zip* archive, QString path);
  Status stampEntry(qint64 index, const ZipEntryStamp& stamp, quint32 fileType);

  struct zip* archive_;
  QString path_;
};

}  // namespace nolvex
