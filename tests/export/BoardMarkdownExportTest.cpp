/*
 * Pins the exact Markdown made from a board: the counts at the top, the order of the cards, the
 * title and body for each kind, and the lists of connections. Cards and links are built in memory
 * by two helpers and passed with a fixed moment, so the text can be compared without a file or a
 * clock. The builder takes connections first and cards second.
 */
#include <gtest/gtest.h>

#include "ExportTaskRows.h"
#include "models/export/BoardMarkdownExport.h"

namespace nolvex {
namespace {

// The kind is plain text, so a test can pass one the exporter does not know. The size is the same
// for all cards, which leaves position as the only layout difference.
BoardItem card(const QString& id, const QString& kind, const QString& content, double x, double y,
               const QString& label = {}) {
  BoardItem item;
  item.id = id;
  item.kind = kind;
  item.content = content;
  item.label = label;
  item.x = x;
  item.y = y;
  item.width = 200;
  item.height = 120;
  return item;
}

// The ends are ids only and need not belong to a card, which lets tests build links that lead off
// the board. Two links in the same direction between the same ends would share an id.
BoardConnection link(const QString& from, const QString& to, const QString& label = {}) {
  BoardConnection connection;
  connection.id = from + QStringLiteral("->") + to;
  connection.fromItemId = from;
  connection.toItemId = to;
  connection.label = label;
  return connection;
}

QDateTime boardExportMoment() {
  return testing::localAt(3, 3, 9, 30, 15);
}

// The "## " headings in the order written.
QStringList headingsOf(const QString& markdown) {
  // A deeper heading such as "### " does not match, because the third character must be a space.
  QStringList headings;
  for (const QString& line : markdown.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("## "))) headings.append(line.mid(3));
  }
  return headings;
}

TEST(BoardMarkdownExportTest, AnEmptyBoardSaysSo) {
  // The link joins no known card and is still counted, so the connection count is taken from the
  // input as given.
  EXPECT_EQ(buildBoardMarkdown({link("x", "y")}, {}, boardExportMoment()),
            QStringLiteral("---\nexported: 2025-03-03T09:30:15.000\nitems: 0\nconnections: 1\n"
                           "---\n\n# Moodboard\n\n_Nothing on the board yet._\n"));
}

TEST(BoardMarkdownExportTest, CardsAreReadInRowsOf200ThenLeftToRight) {
  // The row is y divided by 200 and rounded down: 10, 150 and 190 fall in row 0, and 250 in row 1.
  // Within row 0 only x counts, so the card at y 150 and x 900 comes after the one at y 190 and x
  // 500.
  const std::vector<BoardItem> cards = {
      card("low", "note", "Lower row", 0, 250),     card("high", "note", "Upper row", 900, 150),
      card("right", "note", "Right", 500, 190),     card("left", "note", "Left", 100, 10),
  };
  EXPECT_EQ(headingsOf(buildBoardMarkdown({}, cards, boardExportMoment())),
            (QStringList{"Left", "Right", "Upper row", "Lower row"}));
}

TEST(BoardMarkdownExportTest, TitlesAndBodiesByKind) {
  // Sixty characters is the longest title kept whole. At 61 it is cut to 57 and an ellipsis is
  // added, while the body keeps the full text.
  const QString sixty(60, QLatin1Char('n'));
  const QString sixtyOne(61, QLatin1Char('m'));
  struct Case {
    BoardItem item;
    QString section;
  };
  // Several cases pin a fallback: "folder/" has no file name and a link without a host has no
  // domain, so both take the name of their kind. An unknown kind is read as a note, and a label,
  // once trimmed, wins over the file name.
  const Case cases[] = {
      {card("1", "image", "C:\\pics\\cat.png", 0, 0), "## cat.png\n\n![cat.png](C:/pics/cat.png)\n\n"},
      {card("2", "image", "folder/", 0, 0), "## Image\n\n![Image](folder/)\n\n"},
      {card("3", "link", "https://example.org/a?b", 0, 0),
       "## example.org\n\n<https://example.org/a?b>\n\n"},
      {card("4", "link", "no host here", 0, 0), "## Link\n\n<no host here>\n\n"},
      {card("5", "note", "  First line  \nsecond", 0, 0), "## First line\n\nFirst line  \nsecond\n\n"},
      {card("6", "note", "   ", 0, 0), "## Untitled note\n\n\n"},
      {card("7", "note", sixty, 0, 0), "## " + sixty + "\n\n" + sixty + "\n\n"},
      {card("8", "note", sixtyOne, 0, 0),
       "## " + sixtyOne.left(57) + "…\n\n" + sixtyOne + "\n\n"},
      {card("9", "task", "task-id", 0, 0), "## Task\n\nTask reference: `task-id`\n\n"},
      {card("10", "file", "docs\\plan.pdf", 0, 0), "## plan.pdf\n\nFile: `docs/plan.pdf`\n\n"},
      {card("11", "section", "ignored", 0, 0), "## Section\n\n\n"},
      {card("12", "comment", " Looks good \nthanks", 0, 0),
       "## Looks good\n\n> Looks good \nthanks\n\n"},
      {card("13", "comment", "", 0, 0), "## Comment\n\n\n"},
      {card("14", "mystery", "Read as a note", 0, 0), "## Read as a note\n\nRead as a note\n\n"},
      {card("15", "image", "a.png", 0, 0, "  My label "), "## My label\n\n![My label](a.png)\n\n"},
  };
  for (const Case& c : cases) {
    const QString markdown = buildBoardMarkdown({}, {c.item}, boardExportMoment());
    // Skips the front matter and the board title, neither of which holds a second-level heading.
    // The comparison then runs to the end of the text, so trailing blank lines count too.
    const qsizetype body = markdown.indexOf(QStringLiteral("\n## "));
    ASSERT_GE(body, 0) << c.item.id.toStdString();
    EXPECT_EQ(markdown.mid(body + 1), c.section) << c.item.id.toStdString();
  }
}

TEST(BoardMarkdownExportTest, ALongTitleIsNeverCutInsideAnEmoji) {
  const QString emoji = QStringLiteral("\U0001F600");
  // The emoji takes code units 57 and 58: the cut moves before it.
  const QString text = QString(56, QLatin1Char('a')) + emoji + QString(10, QLatin1Char('b'));
  // The text is 68 code units long, over the limit of 60, so it is cut. A cut after unit 57 would
  // leave half of a surrogate pair; moving it back keeps the 56 letters before the emoji.
  const QString markdown = buildBoardMarkdown({}, {card("e", "note", text, 0, 0)}, boardExportMoment());
  EXPECT_TRUE(markdown.contains(QStringLiteral("## ") + QString(56, QLatin1Char('a')) + "…\n"));
}

TEST(BoardMarkdownExportTest, ConnectionsToCardsOfThisBoardAreListed) {
  const std::vector<BoardItem> cards = {card("a", "note", "A", 0, 0), card("b", "note", "B", 400, 0)};
  // The last two links each have one end that is no card here. They raise the count to 4 but
  // appear in no list.
  const std::vector<BoardConnection> connections = {
      link("a", "b", "  label  "), link("b", "a"), link("a", "elsewhere"), link("gone", "b")};
  const QString markdown = buildBoardMarkdown(connections, cards, boardExportMoment());
  EXPECT_TRUE(markdown.contains(QStringLiteral("connections: 4\n")));
  // Outgoing links come before incoming ones, whatever the input order: B lists its own link to A
  // first, although the link from A was given earlier. The trimmed label shows at both ends.
  EXPECT_TRUE(markdown.endsWith(QStringLiteral(
      "## A\n\nA\n\n**Connected to:**\n- → B _(label)_\n- ← B\n\n"
      "## B\n\nB\n\n**Connected to:**\n- → A\n- ← A _(label)_\n\n")))
      << markdown.toStdString();

  // A card joined only to a card of another board gets no block.
  const QString alone =
      buildBoardMarkdown({link("a", "elsewhere")}, {cards[0]}, boardExportMoment());
  EXPECT_FALSE(alone.contains(QStringLiteral("Connected to")));
  EXPECT_TRUE(alone.contains(QStringLiteral("connections: 1\n")));
}

}  // namespace
}  // namespace nolvex
