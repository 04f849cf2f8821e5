/*
 * Makes ids through QUuid and draws secret bytes from the system generator, which the tokens then
 * encode.
 */
#include "core/Ids.h"

#include <QRandomGenerator>
#include <QUuid>

namespace nolvex {

QString newId() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray secureRandomBytes(int count) {
  QByteArray bytes(count, Qt::Uninitialized);
  auto* generator = QRandomGenerator::system();
  // The bound is exclusive, so a draw is 0 to 255 and fills one byte.
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(generator->bounded(256));
  return bytes;
}

QString secureHexToken(int count) {
  return QString::fromLatin1(secureRandomBytes(count).toHex());
}

}  // namespace nolvex
