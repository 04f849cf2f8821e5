/*
 * Gives the two focus targets a readable text and a hash. The hashes cover the same fields as the
 * defaulted equality, so equal targets hash alike.
 */
#include "models/task/EditTargets.h"

namespace nolvex {

QString ChecklistTarget::toString() const {
  return QStringLiteral("ChecklistTarget(%1, page %2)").arg(blockId).arg(page);
}

QString WritingTarget::toString() const {
  QString text = QStringLiteral("WritingTarget(%1, page %2").arg(blockId).arg(page);
  if (pageBlockId) text += QStringLiteral(", block %1").arg(*pageBlockId);
  return text + QLatin1Char(')');
}

size_t qHash(const ChecklistTarget& target, size_t seed) {
  return qHashMulti(seed, target.blockId, target.page);
}

size_t qHash(const WritingTarget& target, size_t seed) {
  // An absent block and a present but empty one compare unequal, so has_value() is hashed beside
  // the text to tell them apart.
  return qHashMulti(seed, target.blockId, target.page, target.pageBlockId.has_value(),
                    target.pageBlockId.value_or(QString()));
}

}  // namespace nolvex
