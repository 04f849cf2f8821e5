/*
 * Pure edits on the description's text: each function takes the text with character offsets and
 * returns a new text with its selection, or none when the edit does not apply. The position from
 * typedSlashAt is what slashStartsLine and removeSlash take, both link functions end in
 * tokenReplacing, and the format operations settle the selection before calling the markup
 * helpers. MentionBarState holds the only state, the mention shown and the start of the one
 * closed; refresh weighs each newly found mention against both.
 */
#include "models/inspector/DescriptionEdits.h"

#include <algorithm>

#include "models/links/BlockLink.h"
#include "utils/markup/MarkupEditing.h"

namespace nolvex {
namespace {

// Needs 0 <= from <= to <= text.size(), which both callers ensure. The caret is counted in the new
// text: with from 4 and a 10-character token it lands at 14, however long the replaced range was.
MarkupEdit tokenReplacing(const QString& text, qsizetype from, qsizetype to, const QString& title,
                          const QString& taskId) {
  const QString token = BlockLink::token(title, taskId);
  const qsizetype caret = from + token.size();
  return {text.left(from) + token + text.mid(to), caret, caret};
}

// Negative selections act at the end of the text; otherwise the selection as given.
std::pair<qsizetype, qsizetype> descriptionSelection(const QString& text, qsizetype start,
                                                     qsizetype end) {
  // One negative offset is enough: (-1, 5) on a 9-character text gives (9, 9). Reversed or too
  // large offsets pass through unchanged.
  if (start < 0 || end < 0) return {text.size(), text.size()};
  return {start, end};
}

QString prefixKindOf(const QString& kind) {
  if (kind == u"bullet" || kind == u"number" || kind == u"todo") return kind;
  return QStringLiteral("quote");
}

}  // namespace

std::optional<qsizetype> typedSlashAt(const QString& before, const QString& after, qsizetype caret) {
  // Of the old text only the length is used. "ab" becoming "a/b" with the caret at 2 gives 1.
  if (after.size() != before.size() + 1) return std::nullopt;
  if (caret <= 0 || caret > after.size()) return std::nullopt;
  if (after.at(caret - 1) != QLatin1Char('/')) return std::nullopt;
  return caret - 1;
}

bool slashStartsLine(const QString& text, qsizetype slash) {
  // A position equal to the size is accepted, because only the character before it is read.
  if (slash < 0 || slash > text.size()) return false;
  return slash == 0 || text.at(slash - 1) == QLatin1Char('\n');
}

std::optional<MarkupEdit> removeSlash(const QString& text, qsizetype slash) {
  // The text may have changed since the slash was typed, so the character is checked again before
  // it is removed.
  if (slash < 0 || slash >= text.size() || text.at(slash) != QLatin1Char('/')) return std::nullopt;
  QString removed = text;
  removed.remove(slash, 1);
  return MarkupEdit{removed, slash, slash};
}

MarkupEdit linkOverMention(const QString& text, const NixoMention& mention, const QString& title,
                           const QString& taskId) {
  // The end is clamped first because it then bounds the start, which keeps start <= end. In a
  // 5-character text a mention 3..9 becomes 3..5, and 7..9 becomes 5..5, a plain insertion at the
  // end.
  const qsizetype end = std::clamp<qsizetype>(mention.end, 0, text.size());
  const qsizetype start = std::clamp<qsizetype>(mention.start, 0, end);
  return tokenReplacing(text, start, end, title, taskId);
}

MarkupEdit linkOverSelection(const QString& text, qsizetype start, qsizetype end,
                             const QString& title, const QString& taskId) {
  // A selection dragged backwards arrives with start after end, so the two are ordered first.
  const qsizetype from = std::min(start, end);
  const qsizetype to = std::max(start, end);
  if (from < 0 || to > text.size()) return tokenReplacing(text, text.size(), text.size(), title, taskId);
  return tokenReplacing(text, from, to, title, taskId);
}

MarkupEdit wrapSelection(const QString& text, qsizetype start, qsizetype end, const QString& marker) {
  const auto [from, to] = descriptionSelection(text, start, end);
  return toggleInlineMarker(text, from, to, marker);
}

MarkupEdit sizeSelectedLines(const QString& text, qsizetype start, qsizetype end, int size) {
  const auto [from, to] = descriptionSelection(text, start, end);
  return setLineSize(text, from, to, std::max(size, 0));
}

MarkupEdit prefixSelectedLines(const QString& text, qsizetype start, qsizetype end,
                               const QString& kind) {
  const auto [from, to] = descriptionSelection(text, start, end);
  return toggleLinePrefix(text, from, to, prefixKindOf(kind));
}

bool MentionBarState::refresh(const std::optional<NixoMention>& found) {
  // Matched by start alone, so typing further into a closed mention's query does not reopen the
  // bar.
  const bool dismissed = found && dismissedStart_ && found->start == *dismissedStart_;
  // Any other mention, or none, ends the dismissal.
  if (!dismissed) dismissedStart_.reset();
  const NixoMention* next = found && !dismissed ? &*found : nullptr;
  // Compared before shown_ is overwritten. The second half runs only when both or neither are
  // present, so shown_ is never read while empty. A mention that differs only in other fields is
  // still stored below, but returns false.
  const bool changed = (next != nullptr) != shown_.has_value() ||
                       (next && (next->start != shown_->start || next->query != shown_->query));
  if (next) {
    shown_ = *next;
  } else {
    shown_.reset();
  }
  return changed;
}

bool MentionBarState::dismiss() {
  if (!shown_) return false;
  dismissedStart_ = shown_->start;
  shown_.reset();
  return true;
}

void MentionBarState::linkedAt(int tokenStart) {
  // Set even when no bar is shown, unlike dismiss, and held until refresh gets a mention with
  // another start or none.
  dismissedStart_ = tokenStart;
  shown_.reset();
}

}  // namespace nolvex
