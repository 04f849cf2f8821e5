/*
 * Reads a field value as a checkbox by looking up its trimmed, lower-cased text in two fixed word
 * lists.
 */
#include "models/task/PropertyKind.h"

#include <QStringList>

namespace nolvex {

std::optional<bool> asCheck(const QString& value) {
  static const QStringList kTicked{
      QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("true"), QStringLiteral("done"),
      QStringLiteral("x"),   QStringLiteral("✓"), QStringLiteral("1")};
  // QString() compares equal to an empty text, so a blank value counts as unticked rather than as
  // neither.
  static const QStringList kUnticked{
      QStringLiteral("no"),   QStringLiteral("n"), QStringLiteral("false"),
      QStringLiteral("todo"), QString(),           QStringLiteral("0")};
  const QString text = value.trimmed().toLower();
  if (kTicked.contains(text)) return true;
  if (kUnticked.contains(text)) return false;
  return std::nullopt;
}

}  // namespace nolvex
