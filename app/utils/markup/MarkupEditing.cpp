/*
 * Computes markup edits as pure functions from text and selection to new text and selection.
 * toggleInlineMarker works on the selected characters. The two line commands widen the selection
 * to whole lines with lineBlockOf, build one PrefixChange per line, let rewritten apply them, and
 * then move the selection by the resulting length differences.
 */
#include "utils/markup/MarkupEditing.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "utils/markup/LinePrefix.h"

namespace nolvex {
namespace {

// An end equal to the text size is valid: it is the caret after the last character.
bool outOfRange(const QString& text, qsizetype start, qsizetype end) {
  return start < 0 || end > text.size() || end < start;
}

// The whole lines touched by a selection.
struct LineBlock {
  qsizetype start = 0;
  qsizetype end = 0;
  QStringList lines;
};

LineBlock lineBlockOf(const QString& text, qsizetype start, qsizetype end) {
  LineBlock block;
  // Searching from start - 1 keeps a caret just after a break on the line that follows it. Zero
  // needs its own case because lastIndexOf takes -1 as the last character and would search the
  // whole text.
  block.start = start == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), start - 1) + 1;
  // A selection ending just after a break takes in the following line as well: in "ab\ncd" the
  // range 0 to 3 touches both lines.
  const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), end);
  block.end = lineEnd < 0 ? text.size() : lineEnd;
  block.lines = text.mid(block.start, block.end - block.start).split(QLatin1Char('\n'));
  return block;
}

// One rewritten line: the old prefix of oldLength characters replaced by the new prefix.
struct PrefixChange {
  qsizetype oldLength = 0;
  QString newPrefix;
  // Negative when the line gets shorter; "- " replaced by "- [ ] " gives 6 - 2 = 4.
  qsizetype delta() const { return newPrefix.size() - oldLength; }
};

// Applies the per-line prefix changes to the block and returns the new text.
QString rewritten(const QString& text, const LineBlock& block,
                  const std::vector<PrefixChange>& changes) {
  QStringList lines;
  for (qsizetype i = 0; i < block.lines.size(); ++i) {
    lines << changes[i].newPrefix + block.lines[i].mid(changes[i].oldLength);
  }
  return text.left(block.start) + lines.join(QLatin1Char('\n')) + text.mid(block.end);
}

// The position counts from 1 and matters for numbers alone; a kind not named here gets the quote
// prefix.
QString prefixOfKind(const QString& kind, qsizetype position) {
  if (kind == u"bullet") return QStringLiteral("- ");
  if (kind == u"number") return QString::number(position) + QStringLiteral(". ");
  if (kind == u"todo") return QStringLiteral("- [ ] ");
  return QStringLiteral("> ");
}

QString headingPrefix(int size) {
  const int level = std::clamp(size, 0, 3);
  return level == 0 ? QString() : QString(level, QLatin1Char('#')) + QLatin1Char(' ');
}

}  // namespace

MarkupEdit toggleInlineMarker(const QString& text, qsizetype start, qsizetype end,
                              const QString& marker) {
  if (outOfRange(text, start, end)) return {text, start, end};
  const qsizetype m = marker.size();
  const QString before = text.left(start);
  const QString selected = text.mid(start, end - start);
  const QString after = text.mid(end);
  // The length test keeps one marker from counting as both ends: a selected "**" starts and ends
  // with "**" but holds no pair.
  if (selected.size() >= 2 * m && selected.startsWith(marker) && selected.endsWith(marker)) {
    const QString inner = selected.mid(m, selected.size() - 2 * m);
    return {before + inner + after, start, start + inner.size()};
  }
  if (before.endsWith(marker) && after.startsWith(marker)) {
    // With "**ab**" and the selection 2 to 4, the result is "ab" with 0 to 2 selected. start - m
    // cannot go below zero, since the text before the selection ends with the marker.
    return {before.left(start - m) + selected + after.mid(m), start - m, end - m};
  }
  if (!selected.isEmpty()) {
    return {before + marker + selected + marker + after, start + m, end + m};
  }
  return {before + marker + marker + after, start + m, start + m};
}

MarkupEdit toggleLinePrefix(const QString& text, qsizetype start, qsizetype end,
                            const QString& kind) {
  if (outOfRange(text, start, end)) return {text, start, end};
  const LineBlock block = lineBlockOf(text, start, end);
  // One line of another kind is enough to make the command add the prefix instead of removing it.
  const bool removing = std::all_of(block.lines.begin(), block.lines.end(),
                                    [&](const QString& l) { return linePrefixOf(l).kind == kind; });
  std::vector<PrefixChange> changes;
  qsizetype totalDelta = 0;
  for (qsizetype i = 0; i < block.lines.size(); ++i) {
    changes.push_back(
        {linePrefixOf(block.lines[i]).length, removing ? QString() : prefixOfKind(kind, i + 1)});
    totalDelta += changes.back().delta();
  }
  const QString newText = rewritten(text, block, changes);
  // The start moves by the first line's change and the end by the sum. Bulleting "a\nb" with 0 to
  // 3 selected gives 2 and 3 + 4 = 7. The lower bound stops a removed prefix from pulling the
  // start onto the previous line.
  return {newText, std::clamp(start + changes.front().delta(), block.start, newText.size()),
          std::clamp<qsizetype>(end + totalDelta, 0, newText.size())};
}

MarkupEdit setLineSize(const QString& text, qsizetype start, qsizetype end, int size) {
  if (outOfRange(text, start, end)) return {text, start, end};
  const LineBlock block = lineBlockOf(text, start, end);
  std::vector<PrefixChange> changes;
  for (const QString& line : block.lines) {
    const int level = headingLevelOf(line);
    const qsizetype oldLength = level == 0 ? 0 : level + 1;
    // Decided line by line, unlike toggleLinePrefix: size 2 on "## a\nb" gives "a\n## b".
    changes.push_back({oldLength, level == size ? QString() : headingPrefix(size)});
  }
  const QString newText = rewritten(text, block, changes);

  // A position after a line's old prefix shifts with the changes up to that line; one inside
  // the old prefix lands just after the new one.
  const auto moved = [&](qsizetype position) {
    qsizetype oldLineStart = block.start;
    qsizetype shift = 0;
    for (qsizetype i = 0; i < block.lines.size(); ++i) {
      const PrefixChange& change = changes[i];
      const qsizetype oldLineEnd = oldLineStart + block.lines[i].size();
      // The last line also takes any position left over, so the loop settles every position.
      if (position <= oldLineEnd || i + 1 == block.lines.size()) {
        // Turning "# ab" into size 3 moves a caret at 1, inside the old prefix, to 4, and a caret
        // at 3 to 3 + 2 = 5, still between "a" and "b".
        if (position < oldLineStart + change.oldLength) {
          return oldLineStart + shift + change.newPrefix.size();
        }
        return position + shift + change.delta();
      }
      shift += change.delta();
      // The extra 1 steps over the line break, which belongs to no line.
      oldLineStart = oldLineEnd + 1;
    }
    return position;
  };
  return {newText, std::clamp<qsizetype>(moved(start), 0, newText.size()),
          std::clamp<qsizetype>(moved(end), 0, newText.size())};
}

}  // namespace nolvex
