#pragma once
// The description editor's text rules without a screen: the typed slash, links written over a
// mention or the selection, the format operations, and which mention the suggestion bar shows.

#include <QString>
#include <optional>

#include "models/companion/NixoMention.h"
#include "utils/markup/MarkupEdit.h"

namespace nolvex {

// The position of a "/" the user just typed: the new text is exactly one character longer, the
// caret lies inside it past 0, and the character before the caret is "/". A "/" pasted with
// other characters gives none.
std::optional<qsizetype> typedSlashAt(const QString& before, const QString& after, qsizetype caret);
// Whether a "/" at that position opens the block-kind picker: it starts the text or a line.
bool slashStartsLine(const QString& text, qsizetype slash);
// The text with the "/" at that position removed and the caret where it stood; none when the
// text no longer holds a "/" there.
std::optional<MarkupEdit> removeSlash(const QString& text, qsizetype slash);

// The mention (clamped to the text) replaced by the task's link token, the caret after it.
MarkupEdit linkOverMention(const QString& text, const NixoMention& mention, const QString& title,
                           const QString& taskId);
// The selection replaced by the task's link token, or the token added at the end of the text
// when the selection is not valid; the caret after it.
MarkupEdit linkOverSelection(const QString& text, qsizetype start, qsizetype end,
                             const QString& title, const QString& taskId);

// The three operations of the format handle. A selection with a negative end acts at the end of
// the text.
MarkupEdit wrapSelection(const QString& text, qsizetype start, qsizetype end, const QString& marker);
MarkupEdit sizeSelectedLines(const QString& text, qsizetype start, qsizetype end, int size);
// "bullet", "number" and "todo" give their prefix; any other kind a quote.
MarkupEdit prefixSelectedLines(const QString& text, qsizetype start, qsizetype end,
                               const QString& kind);

// Which mention the suggestion bar shows, given what the text holds at the caret and the start
// of the mention the user closed.
class MentionBarState {
 public:
  const std::optional<NixoMention>& shown() const { return shown_; }
  // Takes the mention found at the caret (none while the selection is a range). Returns true
  // when the shown mention's start or query changed, so the bar must be redrawn.
  bool refresh(const std::optional<NixoMention>& found);
  // Escape: closes a shown bar and keeps it closed for that mention. False when nothing showed,
  // so the key goes on.
  bool dismiss();
  // A link was written starting at that position: the bar closes and stays closed for the token.
  void linkedAt(int tokenStart);

 private:
  std::optional<NixoMention> shown_;
  std::optional<int> dismissedStart_;
};

}  // namespace nolvex
