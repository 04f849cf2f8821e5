/*
 * Writes a board of cards and connections as one Markdown document: a header block with counts,
 * then a section per card in reading order. The writer first works out the titles of all cards and
 * which connections touch each one, because a card's section may name cards that come later. Each
 * section then takes its title from that table, adds a body that depends on the card's kind, and
 * lists its outgoing and incoming connections. The text grows in one buffer, which take hands over
 * at the end.
 */
#include "models/export/BoardMarkdownExport.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "models/board/BoardItemKind.h"
#include "utils/export/LocalIsoTime.h"

namespace nolvex {
namespace {

// Cards whose y falls in the same 200-unit step count as one row and are read from left to right.
constexpr double kBoardReadingRowHeight = 200.0;
// Lengths are in UTF-16 units. A line of 60 stays whole, while one of 61 is cut to 57 plus the
// ellipsis, 58 in all.
constexpr qsizetype kBoardTitleLimit = 60;
constexpr qsizetype kBoardTitleCut = 57;

// The reading row of a card: its y over the row height, truncated toward zero; a position that
// is no number reads as the first row, so the order stays well defined.
double readingRowOf(const BoardItem& card) {
  // y = 199 gives row 0 and y = 200 gives row 1. Truncation also puts y = -150 in row 0, whereas
  // rounding down would give -1.
  const double row = std::trunc(card.y / kBoardReadingRowHeight);
  return std::isfinite(row) ? row : 0.0;
}

// NaN would break the ordering that the sort needs, so a position that is not finite counts as 0.
double readingColumnOf(const BoardItem& card) {
  return std::isfinite(card.x) ? card.x : 0.0;
}

QString lastPathPart(const QString& path) {
  // Takes both kinds of slash. Without one the result is -1 and the whole text is returned; a path
  // ending in a slash gives an empty name, which the callers replace with a fallback.
  const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(slash + 1);
}

QString forwardSlashes(QString path) {
  path.replace(u'\\', u'/');
  return path;
}

// The first line of the trimmed text, trimmed; a longer one is cut to 57 characters and "…",
// never between the two halves of one character.
QString firstLineTitle(const QString& text, const QString& fallback) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return fallback;
  const QString first = trimmed.section(u'\n', 0, 0).trimmed();
  if (first.size() <= kBoardTitleLimit) return first;
  qsizetype cut = kBoardTitleCut;
  // Position 57 may fall inside a surrogate pair; stepping back to 56 leaves the whole character
  // out instead of half of it.
  if (first.at(cut - 1).isHighSurrogate() && first.at(cut).isLowSurrogate()) --cut;
  return first.left(cut) + QChar(0x2026);
}

// The card's own label wins and is not shortened; otherwise the kind decides, and only notes and
// comments get the cut first line of their content.
QString boardCardTitle(const BoardItem& card) {
  const QString label = card.label.trimmed();
  if (!label.isEmpty()) return label;
  switch (BoardItemKindX::parse(card.kind)) {
    case BoardItemKind::image: {
      const QString name = lastPathPart(card.content);
      return name.isEmpty() ? QStringLiteral("Image") : name;
    }
    case BoardItemKind::link: {
      // Strict parsing turns a malformed address into an invalid URL with an empty host, which
      // leads to the fallback title.
      const QString host = QUrl(card.content, QUrl::StrictMode).host();
      return host.isEmpty() ? QStringLiteral("Link") : host;
    }
    case BoardItemKind::task:
      return QStringLiteral("Task");
    case BoardItemKind::file: {
      const QString name = lastPathPart(card.content);
      return name.isEmpty() ? QStringLiteral("File") : name;
    }
    case BoardItemKind::section:
      return QStringLiteral("Section");
    case BoardItemKind::comment:
      return firstLineTitle(card.content, QStringLiteral("Comment"));
    case BoardItemKind::note:
      break;
  }
  return firstLineTitle(card.content, QStringLiteral("Untitled note"));
}

// The card's content in Markdown form; empty when the card shows none.
QString boardCardBody(const BoardItem& card, const QString& title) {
  switch (BoardItemKindX::parse(card.kind)) {
    case BoardItemKind::image:
      // The title doubles as the alternative text, and backslashes become forward slashes so that
      // the path works as a Markdown target.
      return QStringLiteral("![") + title + QStringLiteral("](") + forwardSlashes(card.content) +
             QLatin1Char(')');
    case BoardItemKind::link:
      return QLatin1Char('<') + card.content + QLatin1Char('>');
    case BoardItemKind::task:
      return QStringLiteral("Task reference: `") + card.content + QLatin1Char('`');
    case BoardItemKind::file:
      return QStringLiteral("File: `") + forwardSlashes(card.content) + QLatin1Char('`');
    case BoardItemKind::section:
      // A section card shows only its heading and connections; its content is not written.
      return QString();
    case BoardItemKind::comment: {
      const QString trimmed = card.content.trimmed();
      return trimmed.isEmpty() ? QString() : QStringLiteral("> ") + trimmed;
    }
    case BoardItemKind::note:
      break;
  }
  return card.content.trimmed();
}

// A label "blocks" becomes " _(blocks)_", italic text after the title; a blank label adds nothing.
QString connectionLabelSuffix(const BoardConnection& connection) {
  const QString label = connection.label.trimmed();
  return label.isEmpty() ? QString() : QStringLiteral(" _(") + label + QStringLiteral(")_");
}

// Builds the document line by line. It holds a reference to the connections, so that list must
// outlive the writer and stay unchanged, as touching_ stores positions in it.
class BoardMarkdownWriter {
 public:
  BoardMarkdownWriter(const std::vector<BoardConnection>& connections,
                      const std::vector<BoardItem>& cards)
      : connections_(connections) {
    titles_.reserve(static_cast<qsizetype>(cards.size()));
    // If two cards share an id, the later title replaces the earlier one.
    for (const BoardItem& card : cards) titles_.insert(card.id, boardCardTitle(card));
    for (std::size_t index = 0; index < connections.size(); ++index) {
      const BoardConnection& connection = connections[index];
      touching_[connection.fromItemId].push_back(index);
      // A connection from a card to itself is entered once. writeConnections already lists it as
      // both outgoing and incoming, so a second entry would double both lines.
      if (connection.toItemId != connection.fromItemId) {
        touching_[connection.toItemId].push_back(index);
      }
    }
  }

  void line(const QString& text = {}) {
    out_ += text;
    out_ += QLatin1Char('\n');
  }

  void writeCard(const BoardItem& card) {
    const QString title = titles_.value(card.id);
    line(QStringLiteral("## ") + title);
    line();
    const QString body = boardCardBody(card, title);
    if (!body.isEmpty()) line(body);
    writeConnections(card);
    line();
  }

  // Moves the buffer out, so this is the last call on a writer.
  QString take() { return std::move(out_); }

 private:
  void writeConnections(const BoardItem& card) {
    QStringList outgoing;
    QStringList incoming;
    const auto found = touching_.constFind(card.id);
    if (found == touching_.constEnd()) return;
    for (const std::size_t index : *found) {
      const BoardConnection& connection = connections_[index];
      // A connection whose other end is not among the cards is left out here, though the count in
      // the header block still includes it.
      if (connection.fromItemId == card.id && titles_.contains(connection.toItemId)) {
        outgoing.append(QStringLiteral("- → ") + titles_.value(connection.toItemId) +
                        connectionLabelSuffix(connection));
      }
      if (connection.toItemId == card.id && titles_.contains(connection.fromItemId)) {
        incoming.append(QStringLiteral("- ← ") + titles_.value(connection.fromItemId) +
                        connectionLabelSuffix(connection));
      }
    }
    // Reached with both lists empty when the other ends are all unknown; returning here avoids a
    // heading with nothing below it.
    if (outgoing.isEmpty() && incoming.isEmpty()) return;
    line();
    line(QStringLiteral("**Connected to:**"));
    for (const QString& entry : outgoing) line(entry);
    for (const QString& entry : incoming) line(entry);
  }

  const std::vector<BoardConnection>& connections_;
  QHash<QString, QString> titles_;
  // The connections at each card, by their place in the list.
  QHash<QString, std::vector<std::size_t>> touching_;
  QString out_;
};

}  // namespace

QString buildBoardMarkdown(const std::vector<BoardConnection>& connections,
                           const std::vector<BoardItem>& cards, const QDateTime& now) {
  BoardMarkdownWriter writer(connections, cards);
  writer.line(QStringLiteral("---"));
  writer.line(QStringLiteral("exported: ") + localIsoTime(now));
  writer.line(QStringLiteral("items: ") + QString::number(cards.size()));
  writer.line(QStringLiteral("connections: ") + QString::number(connections.size()));
  writer.line(QStringLiteral("---"));
  writer.line();
  writer.line(QStringLiteral("# Moodboard"));
  writer.line();
  if (cards.empty()) {
    writer.line(QStringLiteral("_Nothing on the board yet._"));
    return writer.take();
  }
  // Sorting pointers leaves the caller's list untouched and copies no cards.
  std::vector<const BoardItem*> order;
  order.reserve(cards.size());
  for (const BoardItem& card : cards) order.push_back(&card);
  // Cards at (300, 150) and (500, 20) share row 0, so the first comes first although it lies
  // lower. Cards with equal row and column keep their given order.
  std::stable_sort(order.begin(), order.end(), [](const BoardItem* a, const BoardItem* b) {
    const double rowA = readingRowOf(*a);
    const double rowB = readingRowOf(*b);
    if (rowA != rowB) return rowA < rowB;
    return readingColumnOf(*a) < readingColumnOf(*b);
  });
  for (const BoardItem* card : order) writer.writeCard(*card);
  return writer.take();
}

}  // namespace nolvex
