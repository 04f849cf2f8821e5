/*
 * Writes links into text and finds them again with a pattern that mirrors the written form; linkIn
 * reads a relation field through the same parser.
 */
#include "models/links/BlockLink.h"

#include <QRegularExpression>

namespace nolvex {

QString BlockLink::token(const QString& title, const QString& id) {
  static const QRegularExpression kBrackets(QStringLiteral("[\\[\\]()]"));
  // A "]" kept in the title would end it early for parseAll; "Plan [v2]" is written as "Plan v2".
  QString shown = QString(title).remove(kBrackets).trimmed();
  if (shown.isEmpty()) shown = QStringLiteral("untitled");
  return QStringLiteral("@[") + shown + QStringLiteral("](") + id + QLatin1Char(')');
}

QList<BlockLink> BlockLink::parseAll(const QString& text) {
  static const QRegularExpression kToken(QStringLiteral("@\\[([^\\]]*)\\]\\(([^)\\s]+)\\)"));
  QList<BlockLink> links;
  for (auto it = kToken.globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    links.append(BlockLink{match.captured(1), match.captured(2)});
  }
  return links;
}

std::optional<BlockLink> Relations::linkIn(const QString& text) {
  const QList<BlockLink> links = BlockLink::parseAll(text);
  // Text around a single link is ignored, but two links give none, even to the same task.
  if (links.size() != 1) return std::nullopt;
  return links.first();
}

}  // namespace nolvex
