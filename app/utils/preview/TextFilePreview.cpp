#include "utils/preview/TextFilePreview.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace nolvex {
namespace {

// How many bytes at the end belong to a UTF-8 sequence that the read limit cut short.
qsizetype cutSequenceLength(const QByteArray& bytes) {
  const qsizetype size = bytes.size();
  for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

TextFilePreview readTextPreview(const QString& path) {
  TextFilePreview preview;
  // Only a regular file: a device or a pipe may never end, a folder has no text.
  const QFileInfo info(path);
  if (!info.isFile()) return preview;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return preview;
  QByteArray bytes = file.read(kTextPreviewBytes);
  preview.bytesRead = bytes.size();
  const bool filled = bytes.size() == kTextPreviewBytes;
  if (filled) bytes.chop(cutSequenceLength(bytes));
  QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = decode(bytes);
  if (decode.hasError()) return preview;
  if (text.size() > kTextPreviewChars) {
    text.truncate(kTextPreviewChars);
    text += QStringLiteral("\n\n…");
  }
  preview.text = std::move(text);
  return preview;
}

}  // namespace nolvex
