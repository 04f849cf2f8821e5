/*
 * Opens a zip archive through libzip, copies its directory into a list once, and later streams
 * single entries out by their index. The reader owns the libzip handle from open() to its
 * destructor, and extractTo() reads through that same handle. The size that open() records for an
 * entry is the bound extractTo() holds the unpacked data to, so a listing and a later copy have to
 * agree.
 */
#include "utils/backup/ZipReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QFile>

namespace nolvex {

namespace {

// Has to equal the id ZipWriter stamps its entries with; otherwise their exact times are missed
// and the coarser DOS time is used.
constexpr zip_uint16_t kZipReaderTimestampField = 0x5455;
constexpr qint64 kZipReaderChunk = 1 << 20;

// Works from the bare code because a failed zip_open leaves no archive to ask. The text is copied
// before zip_error_fini releases the error that holds it.
QString zipReaderError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// The time of the extended timestamp field when the entry has one with a modification time.
std::optional<qint64> zipEntryExactTime(zip_t* archive, zip_uint64_t index) {
  zip_uint16_t length = 0;
  const zip_uint8_t* data = zip_file_extra_field_get_by_id(
      archive, index, kZipReaderTimestampField, 0, &length, ZIP_FL_CENTRAL);
  if (!data) data = zip_file_extra_field_get_by_id(archive, index, kZipReaderTimestampField, 0,
                                                  &length, ZIP_FL_LOCAL);
  // Bit 0 of the flag byte says that a modification time follows, and the flag plus four time
  // bytes need a length of 5.
  if (!data || length < 5 || (data[0] & 1) == 0) return std::nullopt;
  // The bytes are little-endian: 80 51 01 00 gives 0x00015180, which is 86400, one day after the
  // epoch.
  const quint32 seconds = static_cast<quint32>(data[1]) | (static_cast<quint32>(data[2]) << 8) |
                          (static_cast<quint32>(data[3]) << 16) |
                          (static_cast<quint32>(data[4]) << 24);
  // Going through qint32 keeps times before 1970 negative: 0xFFFFFFFF becomes -1.
  return static_cast<qint64>(static_cast<qint32>(seconds));
}

// Writes the whole buffer, going on after short writes.
bool writeAllZipBytes(int descriptor, const char* data, qint64 length) {
  while (length > 0) {
    const ssize_t written = ::write(descriptor, data, static_cast<size_t>(length));
    if (written < 0) {
      // A signal came before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    length -= written;
  }
  return true;
}

}  // namespace

ZipReader::ZipReader(zip_t* archive) : archive_(archive) {}

ZipReader::~ZipReader() {
  if (archive_) zip_discard(archive_);
}

QString ZipReader::tooManyEntriesError(qint64 maxEntries) {
  return QStringLiteral("the archive holds more than %1 entries").arg(maxEntries);
}

Result<std::unique_ptr<ZipReader>> ZipReader::open(const QString& path, qint64 maxEntries) {
  using Opened = Result<std::unique_ptr<ZipReader>>;
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) return Opened::failure(path + QStringLiteral(": ") + zipReaderError(code));
  // The reader takes the handle before the checks below, so each early return also closes the
  // archive.
  std::unique_ptr<ZipReader> reader(new ZipReader(archive));
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count > maxEntries) return Opened::failure(tooManyEntriesError(maxEntries));
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      return Opened::failure(path + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive)));
    }
    ZipEntryInfo entry;
    entry.index = i;
    entry.name = QString::fromUtf8(stat.name);
    // An entry without a recorded size counts as 0 bytes, and extractTo() then accepts it only if
    // it is empty.
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    entry.modified = zipEntryExactTime(archive, index)
                         .value_or((stat.valid & ZIP_STAT_MTIME) ? static_cast<qint64>(stat.mtime) : 0);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Unix archives keep the mode in the upper 16 bits: 0x81A40000 gives 0x81A4, octal 100644. A
    // zero there counts as no mode.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX && (attributes >> 16) != 0) {
      entry.unixMode = attributes >> 16;
    }
    const quint32 type = entry.unixMode.value_or(0) & S_IFMT;
    entry.isSymlink = type == S_IFLNK;
    // A link is not a folder even if its name ends with "/". Without a mode the type is 0, and the
    // name alone decides.
    entry.isFolder = !entry.isSymlink && (entry.name.endsWith(u'/') || type == S_IFDIR);
    reader->entries_.push_back(std::move(entry));
  }
  return Opened::success(std::move(reader));
}

Status ZipReader::extractTo(const ZipEntryInfo& entry, const QString& targetPath,
                            const std::function<bool(quint64)>& onChunk) const {
  const QByteArray target = QFile::encodeName(targetPath);
  // The entry is opened before the target, so one that cannot be read leaves no empty file behind.
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(entry.index), 0);
  if (!file) return Status::failure(entry.name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive_)));
  const int descriptor =
      ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    zip_fclose(file);
    return Status::failure(targetPath + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno)));
  }
  QByteArray chunk(kZipReaderChunk, Qt::Uninitialized);
  quint64 total = 0;
  QString failure;
  for (;;) {
    const zip_int64_t read = zip_fread(file, chunk.data(), static_cast<zip_uint64_t>(chunk.size()));
    if (read < 0) {
      failure = entry.name + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(file));
      break;
    }
    if (read == 0) break;
    // Checked before the write: if 10 bytes are recorded and the next piece would bring the total
    // to 11, that piece does not reach the disk.
    if (total + static_cast<quint64>(read) > entry.size) {
      failure = entry.name + QStringLiteral(": the entry is longer than its record");
      break;
    }
    if (!writeAllZipBytes(descriptor, chunk.constData(), read)) {
      failure = targetPath + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
      break;
    }
    total += static_cast<quint64>(read);
    if (onChunk && !onChunk(static_cast<quint64>(read))) {
      failure = entry.name + QStringLiteral(": stopped");
      break;
    }
  }
  zip_fclose(file);
  if (failure.isEmpty() && total != entry.size)
    failure = entry.name + QStringLiteral(": the entry is shorter than its record");
  // Write errors the system has held back show up here, before success is reported.
  if (failure.isEmpty() && ::fsync(descriptor) != 0)
    failure = targetPath + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
  // The descriptor is closed on failure too, but a close error does not replace the first message.
  if (::close(descriptor) != 0 && failure.isEmpty())
    failure = targetPath + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
  // O_EXCL made sure this call created the file, so the unlink cannot take away one that was there
  // before.
  if (!failure.isEmpty()) {
    ::unlink(target.constData());
    return Status::failure(failure);
  }
  return Status::success();
}

}  // namespace nolvex
