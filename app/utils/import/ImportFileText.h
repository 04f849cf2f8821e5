#pragma once
// The text of a file brought in from elsewhere: read whole up to the import's size limit, a
// leading byte-order mark dropped, decoded as strict UTF-8 so that a file in another encoding is
// reported, never garbled.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace nolvex {

// A file read for an import: its content, or why there is none.
template <class T>
struct ImportFileRead {
  std::optional<T> content;
  // The operating system's message, or that the file is not UTF-8 text; empty once read.
  QString error;
  // Refused unread: the file is larger than the import takes.
  bool tooLarge = false;

  explicit operator bool() const { return content.has_value(); }
};

// The bytes without a leading UTF-8 byte-order mark.
QByteArray withoutByteOrderMark(const QByteArray& bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), checked without decoding them.
bool isUtf8(QByteArrayView bytes);

// The bytes as UTF-8 text, a leading byte-order mark dropped; none when any sequence is
// malformed.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

// The whole file's bytes, when it holds at most maxBytes; a larger file is never read into
// memory. The error carries the operating system's message.
ImportFileRead<QByteArray> readWholeFileBytes(const QString& path, qint64 maxBytes);

// The whole file as strict UTF-8 text, when it holds at most maxBytes.
ImportFileRead<QString> readImportText(const QString& path, qint64 maxBytes);

}  // namespace nolvex
