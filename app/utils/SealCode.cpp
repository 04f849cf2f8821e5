#include "utils/SealCode.h"

namespace nolvex {

QString hashSealCode(const QString& code) {
  quint64 h = 5381;
  for (const QChar c : code) h = (h * 33 + c.unicode()) % (quint64{1} << 31);
  return QString::number(h, 36);
}

}  // namespace nolvex
