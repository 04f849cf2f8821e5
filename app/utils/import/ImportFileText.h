#pragma once
// The text of a file brought in from elsewhere: read whole, a leading byte-order mark dropped,
// decoded as strict UTF-8 so that a file in another encoding is reported, never garbled.

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/Result.h"

namespace nolvex {

// The bytes without a leading UTF-8 byte-order mark.
QByteArray withoutByteOrderMark(const QByteArray& bytes);

// The bytes as UTF-8 text, a leading byte-order mark dropped; none when any sequence is
// malformed.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

// The whole file's bytes; the failure carries the operating system's message.
Result<QByteArray> readWholeFileBytes(const QString& path);

// The whole file as strict UTF-8 text; the failure says whether reading or decoding failed.
Result<QString> readImportText(const QString& path);

}  // namespace nolvex
