/*
 * Records files and folders in a libzip archive, stamps each with its time and Unix mode, and
 * writes them all in close(). The handle doubles as the state: it stays set until close()
 * succeeds, and after that further adds and closes are refused. When close() fails, the handle
 * remains and the destructor discards it with what was recorded.
 */
#include "utils/backup/ZipWriter.h"

#include <sys/stat.h>
#include <zip.h>

#include <QFile>
#include <array>

namespace nolvex {

namespace {

// The extended timestamp extra field keeps the time to the second; the DOS time beside it only
// to two seconds.
constexpr zip_uint16_t kZipWriterTimestampField = 0x5455;
// zlib's own default: most of the best level's gain at a fraction of its time, which counts for
// a gigabyte of photos.
constexpr zip_uint32_t kZipWriterDeflateLevel = 6;

QString zipWriterError(zip_t* archive) { return QString::fromUtf8(zip_strerror(archive)); }

// Needed beside zipWriterError because a failed zip_open gives a code but no archive.
QString zipOpenError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipWriter::ZipWriter(zip_t* archive, QString path) : archive_(archive), path_(std::move(path)) {}

ZipWriter::~ZipWriter() {
  if (archive_) zip_discard(archive_);
}

Result<std::unique_ptr<ZipWriter>> ZipWriter::create(const QString& path) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    return Result<std::unique_ptr<ZipWriter>>::failure(path + QStringLiteral(": ") +
                                                       zipOpenError(code));
  }
  return Result<std::unique_ptr<ZipWriter>>::success(
      std::unique_ptr<ZipWriter>(new ZipWriter(archive, path)));
}

// Works on an entry already added, by its index. fileType is S_IFREG or S_IFDIR, which ZipReader
// uses to tell folders from files.
Status ZipWriter::stampEntry(qint64 index, const ZipEntryStamp& stamp, quint32 fileType) {
  const auto at = static_cast<zip_uint64_t>(index);
  // Keeps the low 32 bits; a time of -1 becomes 0xFFFFFFFF, which ZipReader turns back into -1.
  const auto seconds = static_cast<quint32>(stamp.modified);
  // The leading 1 flags a modification time, and the seconds follow lowest byte first: 86400, or
  // 0x00015180, is stored as 80 51 01 00.
  const std::array<zip_uint8_t, 5> timestamp = {
      1, static_cast<zip_uint8_t>(seconds & 0xFF), static_cast<zip_uint8_t>((seconds >> 8) & 0xFF),
      static_cast<zip_uint8_t>((seconds >> 16) & 0xFF),
      static_cast<zip_uint8_t>((seconds >> 24) & 0xFF)};
  // The field is added after the DOS time is set, and to both headers, where ZipReader looks for
  // it. Type and mode go into the upper half of the attributes: 0100000 with 0644 gives
  // 0x81A40000.
  if (zip_file_set_mtime(archive_, at, static_cast<time_t>(stamp.modified), 0) != 0 ||
      zip_file_extra_field_set(archive_, at, kZipWriterTimestampField, ZIP_EXTRA_FIELD_NEW,
                               timestamp.data(), timestamp.size(),
                               ZIP_FL_LOCAL | ZIP_FL_CENTRAL) != 0 ||
      zip_file_set_external_attributes(archive_, at, 0, ZIP_OPSYS_UNIX,
                                       (fileType | (stamp.mode & 07777)) << 16) != 0) {
    return Status::failure(zipWriterError(archive_));
  }
  return Status::success();
}

Status ZipWriter::addFile(const QString& sourcePath, const QString& name,
                          const std::optional<ZipEntryStamp>& stamp) {
  if (!archive_) return Status::failure(QStringLiteral("the archive is closed"));
  // The stamp is taken now but the bytes are read in close(), so a file changed in between is
  // stored with its earlier time.
  const std::optional<ZipEntryStamp> own = stamp ? stamp : ZipEntryStamp::of(sourcePath);
  if (!own) return Status::failure(sourcePath + QStringLiteral(": no such file"));
  zip_source_t* source = zip_source_file(archive_, QFile::encodeName(sourcePath).constData(), 0, -1);
  if (!source) return Status::failure(sourcePath + QStringLiteral(": ") + zipWriterError(archive_));
  // A name already recorded is replaced instead of refused. Once added, the source belongs to the
  // archive, so it is freed here only when the add fails.
  const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), source,
                                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    return Status::failure(name + QStringLiteral(": ") + zipWriterError(archive_));
  }
  if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                               kZipWriterDeflateLevel) != 0)
    return Status::failure(zipWriterError(archive_));
  return stampEntry(index, *own, S_IFREG);
}

Status ZipWriter::addFolder(const QString& name, const ZipEntryStamp& stamp) {
  if (!archive_) return Status::failure(QStringLiteral("the archive is closed"));
  // There is no overwrite flag here, so a folder name recorded twice is an error.
  const zip_int64_t index = zip_dir_add(archive_, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
  if (index < 0) return Status::failure(name + QStringLiteral(": ") + zipWriterError(archive_));
  return stampEntry(index, stamp, S_IFDIR);
}

Status ZipWriter::close() {
  if (!archive_) return Status::failure(QStringLiteral("the archive is closed"));
  // libzip removes the target instead of writing an archive without entries, so an empty one is
  // stopped before zip_close.
  if (zip_get_num_entries(archive_, 0) == 0)
    return Status::failure(QStringLiteral("there is nothing to archive"));
  if (zip_close(archive_) != 0) return Status::failure(path_ + QStringLiteral(": ") + zipWriterError(archive_));
  // A successful zip_close has freed the handle; clearing it keeps the destructor from discarding
  // it again.
  archive_ = nullptr;
  if (!QFile::exists(path_)) return Status::failure(path_ + QStringLiteral(": the archive was not written"));
  return Status::success();
}

}  // namespace nolvex
