#include "utils/import/ImportFileText.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace nolvex {

namespace {
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

QString reasonOf(const QFile& file) {
  const QString reason = file.errorString();
  return reason.isEmpty() ? QStringLiteral("unknown error") : reason;
}
}  // namespace

bool isUtf8(QByteArrayView bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = at + bytes.size();
  while (at < end) {
    const unsigned char lead = *at;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in.
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - at < length || at[1] < low || at[1] > high) return false;
    for (int i = 2; i < length; ++i) {
      if ((at[i] & 0xC0) != 0x80) return false;
    }
    at += length;
  }
  return true;
}

QByteArray withoutByteOrderMark(const QByteArray& bytes) {
  return bytes.startsWith(kUtf8ByteOrderMark) ? bytes.mid(3) : bytes;
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(withoutByteOrderMark(bytes));
  if (decoder.hasError()) return std::nullopt;
  return text;
}

ImportFileRead<QByteArray> readWholeFileBytes(const QString& path, qint64 maxBytes) {
  ImportFileRead<QByteArray> read;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    read.error = reasonOf(file);
    return read;
  }
  // A file that says it is larger is not read at all; one that grows meanwhile, or a device
  // that never ends, is read no further than one piece past the limit.
  if (file.size() > maxBytes) {
    read.tooLarge = true;
    return read;
  }
  constexpr qint64 kPiece = 1 << 20;
  // Read straight into room for the whole file and one piece more, where its end shows: a file
  // of several megabytes is neither copied piece by piece nor moved as it grows.
  QByteArray bytes;
  bytes.reserve(file.size() + kPiece);
  for (;;) {
    const qsizetype had = bytes.size();
    const qint64 room = std::max<qint64>(bytes.capacity() - had, kPiece);
    bytes.resize(had + room);
    const qint64 got = file.read(bytes.data() + had, room);
    bytes.resize(had + std::max<qint64>(got, 0));
    if (got < 0 || file.error() != QFileDevice::NoError) {
      read.error = reasonOf(file);
      return read;
    }
    if (got == 0) break;
    if (bytes.size() > maxBytes) {
      read.tooLarge = true;
      return read;
    }
  }
  read.content = std::move(bytes);
  return read;
}

ImportFileRead<QString> readImportText(const QString& path, qint64 maxBytes) {
  ImportFileRead<QByteArray> bytes = readWholeFileBytes(path, maxBytes);
  ImportFileRead<QString> read{std::nullopt, bytes.error, bytes.tooLarge};
  if (!bytes) return read;
  read.content = decodeStrictUtf8(*bytes.content);
  if (!read.content) read.error = QStringLiteral("the file is not UTF-8 text");
  return read;
}

}  // namespace nolvex
