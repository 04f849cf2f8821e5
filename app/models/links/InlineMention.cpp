/*
 * Finds the mention being typed before a caret and splits it into kind, query and rest.
 * inlineMentionAt gets the opening "@" from mentionStart, tells hidden from open by a second "@",
 * and then reads only up to the caret. An open mention can still become a courier one, or none,
 * depending on the companion's name.
 */
#include "models/links/InlineMention.h"

#include <QStringList>

namespace nolvex {

namespace {

bool isCompanionName(const QString& word) {
  const QString lower = word.toLower();
  return lower == u"nixo" || lower == u"nolvex";
}

// An "@" starts a mention at the start of the text or after white space or an opening mark.
bool opensMention(const QString& text, qsizetype at) {
  // This keeps "ann@home" from opening a mention, as a letter stands before the "@".
  static const QString kOpeners = QStringLiteral("([{\"'\u2018\u201C");
  if (at == 0) return true;
  const QChar before = text[at - 1];
  return before.isSpace() || kOpeners.contains(before);
}

std::optional<qsizetype> mentionStart(const QString& text, qsizetype caret) {
  std::optional<qsizetype> start;
  for (qsizetype i = caret - 1; i >= 0 && text[i] != u'\n'; --i) {
    // The walk goes on after a hit, so the leftmost "@" wins: "@ann @bob" starts at 0, with "@bob"
    // as its rest.
    if (text[i] == u'@' && opensMention(text, i)) start = i;
  }
  return start;
}

}  // namespace

const EnumNames<MentionKind, 3> kMentionKindNames{{"open", "hidden", "courier"}, MentionKind::open};

QString InlineMention::toString() const {
  return QStringLiteral("InlineMention(%1, @%2, \"%3\")")
      .arg(kMentionKindNames.nameOf(kind), query, rest.trimmed());
}

std::optional<InlineMention> inlineMentionAt(const QString& text, qsizetype caret) {
  if (caret < 0 || caret > text.size()) return std::nullopt;
  const auto start = mentionStart(text, caret);
  if (!start) return std::nullopt;
  const bool hidden = *start + 1 < text.size() && text[*start + 1] == u'@';
  MentionKind kind = hidden ? MentionKind::hidden : MentionKind::open;
  const qsizetype typedFrom = *start + (hidden ? 2 : 1);
  // The caret stands between the two marks of "@@", before any name.
  if (caret < typedFrom) return std::nullopt;
  const QString typed = text.mid(typedFrom, caret - typedFrom);
  if (typed.startsWith(u'@')) return std::nullopt;

  qsizetype space = 0;
  while (space < typed.size() && !typed[space].isSpace()) ++space;
  QString query = typed.left(space);
  // Just one white space character is dropped: "@ann  hi" leaves " hi".
  const QString rest = space < typed.size() ? typed.mid(space + 1) : QString();

  // "@nixo@ann" becomes a courier mention of "ann", and "@nixo@" one with an empty query;
  // "@ann@bob" gives none.
  if (kind == MentionKind::open && query.contains(u'@')) {
    const QStringList parts = query.split(u'@');
    if (parts.size() != 2 || !isCompanionName(parts[0])) return std::nullopt;
    query = parts[1];
    kind = MentionKind::courier;
  }
  // The companion's bare name is no mention, while "@nix" still is.
  if (kind == MentionKind::open && isCompanionName(query)) return std::nullopt;
  return InlineMention{kind, *start, query, rest};
}

}  // namespace nolvex
