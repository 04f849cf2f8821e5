#include "utils/import/ImportFileText.h"

#include <QFile>
#include <QStringDecoder>

namespace nolvex {

namespace {
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
}  // namespace

QByteArray withoutByteOrderMark(const QByteArray& bytes) {
  return bytes.startsWith(kUtf8ByteOrderMark) ? bytes.mid(3) : bytes;
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(withoutByteOrderMark(bytes));
  if (decoder.hasError()) return std::nullopt;
  return text;
}

Result<QByteArray> readWholeFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    const QString reason = file.errorString();
    return Result<QByteArray>::failure(reason.isEmpty() ? QStringLiteral("unknown error") : reason);
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return Result<QByteArray>::failure(file.errorString());
  }
  return Result<QByteArray>::success(std::move(bytes));
}

Result<QString> readImportText(const QString& path) {
  auto bytes = readWholeFileBytes(path);
  if (!bytes) return Result<QString>::failure(bytes.error());
  auto text = decodeStrictUtf8(*bytes);
  if (!text) return Result<QString>::failure(QStringLiteral("the file is not UTF-8 text"));
  return Result<QString>::success(std::move(*text));
}

}  // namespace nolvex
