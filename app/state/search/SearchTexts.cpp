/*
 * Lower-cases both sides of a search, so that the case-sensitive test of containsAll() compares
 * like with like. A query becomes a list of words; a task becomes one long string, gathered piece
 * by piece from its fields, its pages and their blocks and joined by spaces, so that no two pieces
 * fuse into one word. The two tests take text and words as they come, so callers must pass both
 * lower-cased. The other functions shorten text for display and keep its case.
 */
#include "state/search/SearchTexts.h"

#include <QRegularExpression>

#include "models/task/TaskBlockX.h"
#include "utils/fuzzy/FuzzyMatch.h"

namespace nolvex::SearchTexts {

namespace {

constexpr int kSnippetLength = 90;
constexpr int kTitleLength = 60;

const QRegularExpression& whiteSpace() {
  // Compiled once, on first use, and shared by the splitting of queries and the flattening of
  // snippets.
  static const QRegularExpression runs(QStringLiteral("\\s+"));
  return runs;
}

// The texts of a page block and all blocks under it, each block before its children.
void appendBlockTexts(const PageBlock& top, QStringList& pieces) {
  for (const PageBlock& block : top.descendants()) {
    pieces << block.title << block.body;
    pieces << block.links;
    for (const PageBlockCheck& check : block.checks) pieces << check.text;
    for (const QStringList& row : block.cells) pieces << row;
    for (const PageBlockBar& bar : block.bars) pieces << bar.label;
  }
}

}  // namespace

QStringList searchWords(const QString& query) {
  // A blank query gives an empty list, which both tests below pass for every text.
  return query.toLower().trimmed().split(whiteSpace(), Qt::SkipEmptyParts);
}

QString monthDayYear(const QDateTime& date) {
  static const std::array<const char*, 12> kMonths = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  // The date must be valid: month() then runs from 1 to 12, and March, month 3, takes kMonths[2].
  const QDate day = date.date();
  return QString::fromLatin1(kMonths[static_cast<size_t>(day.month() - 1)]) + u' ' +
         QString::number(day.day()) + u' ' + QString::number(day.year());
}

QString searchableText(const TaskBlock& row) {
  const BlockState state = TaskBlockX::blockState(row);
  QStringList pieces{row.title,
                     row.description,
                     BlockStateX::name(state),
                     BlockStateX::label(state),
                     monthDayYear(row.start),
                     monthDayYear(row.end)};
  if (row.rating) {
    const qint64 stars = *row.rating;
    // A rating of 3 adds "3 star stars", so both words stand in the text; a rating of 1 adds "1
    // star" alone.
    pieces << QString::number(stars) + QStringLiteral(" star ") +
                  (stars != 1 ? QStringLiteral("stars") : QString());
  }
  pieces << TaskBlockX::tags(row);
  for (const ChecklistItem& item : TaskBlockX::checklist(row)) pieces << item.text;
  const auto pages = TaskBlockX::additionalPages(row);
  if (pages) {
    for (const BlockPage& page : *pages) {
      pieces << page.description;
      if (auto items = page.checklist()) {
        for (const ChecklistItem& item : *items) pieces << item.text;
      }
    }
  }
  // The additional pages come on top of the first one: three of them make pages 1 to 4.
  const int pageCount = pages ? static_cast<int>(pages->size()) + 1 : 1;
  for (int page = 1; page <= pageCount; ++page) {
    const auto blocks = TaskBlockX::pageBlocksFor(row, page);
    if (!blocks) continue;
    for (const PageBlock& block : *blocks) appendBlockTexts(block, pieces);
  }
  return pieces.join(u' ').toLower();
}

std::optional<QString> snippet(const QString& text) {
  // Trimming first turns text of nothing but white space into an empty string instead of a single
  // space.
  const QString flat = text.trimmed().replace(whiteSpace(), QStringLiteral(" "));
  if (flat.isEmpty()) return std::nullopt;
  return shortened(flat, kSnippetLength);
}

QString shortened(const QString& text, int n) {
  // The ellipsis comes on top of the limit: 95 UTF-16 units with n = 90 give 91.
  return text.size() > n ? text.left(n) + QStringLiteral("…") : text;
}

QString firstLine(const QString& text) {
  const QString trimmed = text.trimmed();
  // The first trim skips leading blank lines; the second drops a carriage return left before the
  // newline.
  return shortened(trimmed.section(u'\n', 0, 0).trimmed(), kTitleLength);
}

bool containsAll(const QString& text, const QStringList& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const QString& word) { return text.contains(word); });
}

bool fuzzyContainsAll(const QString& text, const QStringList& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const QString& word) { return fuzzyContains(text, word); });
}

}  // namespace nolvex::SearchTexts
