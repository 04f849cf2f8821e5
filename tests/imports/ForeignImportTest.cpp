/*
 * Checks the pure text side of importing notes and tables from other apps: Markdown to page
 * blocks, file names to titles, CSV to rows and tables, wiki links to block links, and the closing
 * tally to a sentence. Inputs are literals and nothing touches a disk. Most Markdown tests go
 * through note(), which reads one text with fresh block ids, and compare the kinds of the blocks
 * before looking into single ones.
 */
#include <gtest/gtest.h>

#include "models/imports/ForeignImport.h"
#include "models/imports/ImportTally.h"
#include "models/links/BlockLink.h"

namespace nolvex::testing {
namespace {

using ForeignImport::readCsv;
using ForeignImport::readMarkdown;
using ForeignImport::resolveWikiLinks;
using ForeignImport::splitCsv;
using ForeignImport::titleFromFilename;

// Block ids "i0", "i1", … shared by every note read through it.
class CountingIds {
 public:
  // The generator points back at this object, so it must not outlive it. The count lives in the
  // object, not in the generator, which is why two generators taken from it continue one sequence.
  BlockIdGenerator generator() {
    return [this] { return QStringLiteral("i%1").arg(next_++); };
  }

 private:
  int next_ = 0;
};

// Starts a new count per call, so the ids of each note begin at "i0". The default file name
// supplies the title "Note" when the text names none.
ImportedPage note(const QString& text, const QString& fileName = QStringLiteral("Note.md")) {
  CountingIds ids;
  return readMarkdown(text, fileName, ids.generator());
}

QStringList kindsOf(const ImportedPage& page) {
  QStringList kinds;
  for (const PageBlock& block : page.blocks) kinds << PageBlockKindX::name(block.kind);
  return kinds;
}

TEST(ForeignMarkdown, IdsContinueAcrossTheNotesOfOneImport) {
  CountingIds ids;
  const ImportedPage first = readMarkdown("one\n\n---\n", "a.md", ids.generator());
  const ImportedPage second = readMarkdown("- x\n", "b.md", ids.generator());
  ASSERT_EQ(first.blocks.size(), 2);
  EXPECT_EQ(first.blocks[0].id, "i0");
  EXPECT_EQ(first.blocks[1].id, "i1");
  ASSERT_EQ(second.blocks.size(), 1);
  // The paragraph and the divider of the first note took i0 and i1. A count restarted per note
  // would give this block an id already in use.
  EXPECT_EQ(second.blocks[0].id, "i2");
}

TEST(ForeignMarkdown, HeadingsAndTitles) {
  const ImportedPage page = note("Intro\n# Trip\n## Day 1\n# Later\n### Small\n###### Tiny\n");
  EXPECT_EQ(page.title, "Trip");
  // The first level-one heading became the page title and left no block, so "Intro" is followed by
  // "Day 1". A later level-one heading stays a block, of the same kind as level two; levels three
  // and six both become subtitles.
  EXPECT_EQ(kindsOf(page), QStringList({"text", "heading", "heading", "subtitle", "subtitle"}));
  EXPECT_EQ(page.blocks[1].title, "Day 1");
  EXPECT_EQ(page.blocks[2].title, "Later");
  EXPECT_EQ(page.blocks[4].title, "Tiny");

  // A title in the front matter wins, its quotes are stripped, and the level-one heading then
  // stays in the page as a block.
  const ImportedPage titled = note("---\ntitle: 'My note'\n---\n# Not the title\n");
  EXPECT_EQ(titled.title, "My note");
  EXPECT_EQ(kindsOf(titled), QStringList({"heading"}));

  // With neither front matter nor a heading the file name is used, without its extension and the
  // 32 hex digits after the last space.
  EXPECT_EQ(note("plain\n", "Trip plan 0123456789abcdef0123456789ABCDEF.md").title, "Trip plan");
}

TEST(ForeignMarkdown, FrontMatterBounds) {
  // Two lines of "---" hold nothing between them: no front matter, two dividers.
  EXPECT_EQ(kindsOf(note("---\n---\ntext\n")), QStringList({"divider", "divider", "text"}));

  // The opening line is index 0 and the keys fill 1 to 59, so the closing line lands on index 60.
  QStringList longMatter{"---"};
  for (int i = 1; i < 60; ++i) longMatter << QStringLiteral("k%1: v").arg(i);
  longMatter << "---";  // index 60: too late to close
  const ImportedPage late = note(longMatter.join(u'\n'));
  // Without a closing line in reach the opening "---" is an ordinary divider and the title falls
  // back to the file name.
  EXPECT_EQ(kindsOf(late).first(), "divider");
  EXPECT_EQ(late.title, "Note");

  // Dropping the last key moves the closing line up by one, to the last index that still closes
  // the matter. The keys then vanish from the page and only the body is left.
  longMatter.removeAt(59);  // the closing line now stands at index 59
  longMatter.replace(0, "---");
  const ImportedPage inTime = note(longMatter.join(u'\n') + "\nbody");
  EXPECT_EQ(kindsOf(inTime), QStringList({"text"}));
}

TEST(ForeignMarkdown, Tags) {
  struct Case {
    const char* text;
    QStringList tags;
  };
  // Front matter takes a list, brackets or quoted words, and another key ends the list, so "- b"
  // after "other: 1" is no tag. In the text a "#" after a letter or before a digit starts no tag.
  // Tags from both places are joined in order, each once: [a] with "#a #b" gives a, b.
  const Case cases[] = {
      {"---\ntags:\n- a\n- #b\n---\n", {"a", "b"}},
      {"---\ntags: [x, #y]\n---\n", {"x", "y"}},
      {"---\ntag: \"q\" 'r'\n---\n", {"q", "r"}},
      {"---\ntags:\n- a\nother: 1\n- b\n---\n", {"a"}},
      {"#nested/tags here\n", {"nested/tags"}},
      {"a#b and #1x\n", {}},
      {"see #one, #two and #one\n", {"one", "two"}},
      {"#café and #日本\n", {"café", "日本"}},
      {"---\ntags: [a]\n---\n#a #b\n", {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(note(c.text).tags, c.tags) << c.text;
}

// Six adjoining lines of mixed markers give one block per kind, not one per run: bullets take
// lines one and three, the checklist two and four. The checklist comes last although its first
// line stands before the numbered ones.
TEST(ForeignMarkdown, ListsGroupByKind) {
  const ImportedPage page = note("- one\n- [ ] two\n- three\n- [x] four\n1) first\n2. second\n");
  EXPECT_EQ(kindsOf(page), QStringList({"bullets", "numbered", "checklist"}));
  EXPECT_EQ(page.blocks[0].links, QStringList({"one", "three"}));
  EXPECT_EQ(page.blocks[1].links, QStringList({"first", "second"}));
  ASSERT_EQ(page.blocks[2].checks.size(), 2);
  EXPECT_EQ(page.blocks[2].checks[0].text, "two");
  EXPECT_FALSE(page.blocks[2].checks[0].done);
  EXPECT_TRUE(page.blocks[2].checks[1].done);
}

TEST(ForeignMarkdown, QuotesTablesCodeAndParagraphs) {
  const ImportedPage page = note(
      "> [!note]\n>  kept space\npara one\n  indented\n\n| a | b |\n|:--|--:|\n| 1 | 2 |\n"
      "|\n```cpp\n  int x;\n   ```\nafter\n```\nnever closed\n\n# not a heading\n");
  // The quote loses one space after ">", so its second line keeps the other. A lone "|" is no
  // table row and becomes text. An indented fence still closes the code, and a fence never closed
  // takes everything to the end, blank lines and headings included.
  EXPECT_EQ(kindsOf(page), QStringList({"quote", "text", "table", "text", "code", "text", "code"}));
  EXPECT_EQ(page.blocks[0].body, "[!note]\n kept space");
  EXPECT_EQ(page.blocks[1].body, "para one\n  indented");
  EXPECT_EQ(page.blocks[2].cells, PageTable({{"a", "b"}, {"1", "2"}}));
  EXPECT_EQ(page.blocks[3].body, "|");
  EXPECT_EQ(page.blocks[4].title, "cpp");
  EXPECT_EQ(page.blocks[4].body, "  int x;");
  EXPECT_EQ(page.blocks[6].title, "");
  EXPECT_EQ(page.blocks[6].body, "never closed\n\n# not a heading");
}

TEST(ForeignMarkdown, ImagesAreCountedAndLeftInTheText) {
  const ImportedPage page = note("![alt](x.png) and ![[image.png]]\n![[other.jpg]]\n");
  // One Markdown image and two embedded ones, over two lines, make three.
  EXPECT_EQ(page.imagesLeftBehind, 3);
  ASSERT_EQ(page.blocks.size(), 1);
  EXPECT_EQ(page.blocks[0].body, "![alt](x.png) and ![[image.png]]\n![[other.jpg]]");
}

TEST(ForeignMarkdown, LinesEndingInCarriageReturnsAndAByteOrderMark) {
  // The byte order mark stands before the opening "---"; unless it is dropped first, the front
  // matter goes unseen and the title would be "Note".
  const ImportedPage page = note(QChar(0xFEFF) + QStringLiteral("---\r\ntitle: T\r\n---\r\nx\r\n"));
  EXPECT_EQ(page.title, "T");
  ASSERT_EQ(page.blocks.size(), 1);
  EXPECT_EQ(page.blocks[0].body, "x");
}

TEST(ForeignMarkdown, AVeryLongLineDoesNotExhaustTheStack) {
  // The tag and the image stand after 200,000 letters, so finding them proves the whole line was
  // scanned. "[[z]]" is a link, not an image, hence the count of one.
  const QString line = QString(200000, u'a') + QStringLiteral(" #tag ![x](y) [[z]]");
  const ImportedPage page = note(line);
  EXPECT_EQ(page.tags, QStringList({"tag"}));
  EXPECT_EQ(page.imagesLeftBehind, 1);
}

TEST(ForeignTitles, FromFileNames) {
  struct Case {
    const char* fileName;
    const char* title;
  };
  // The id is dropped only when it is exactly 32 hex digits after a space: 33 digits, or none of
  // the space, leave the name whole. Just the last extension goes, so "a.b.md" gives "a.b", and a
  // leading dot starts no extension. Folders may be parted by either slash.
  const Case cases[] = {
      {"Trip plan 0123456789abcdef0123456789ABCDEF.md", "Trip plan"},
      {"C:\\notes\\a.b.md", "a.b"},
      {".hidden", ".hidden"},
      {"/home/u/Plain.markdown", "Plain"},
      {"Keep 0123456789abcdef0123456789abcdef0.md", "Keep 0123456789abcdef0123456789abcdef0"},
      {"NoSpace0123456789abcdef0123456789abcdef.md", "NoSpace0123456789abcdef0123456789abcdef"},
  };
  for (const Case& c : cases) EXPECT_EQ(titleFromFilename(c.fileName), c.title) << c.fileName;
}

TEST(ForeignCsv, Splitting) {
  struct Case {
    const char* text;
    QList<QStringList> rows;
  };
  // A final line break adds no row, but a final comma adds an empty cell. A lone carriage return
  // vanishes, joining "a" and "b". A quote in mid-cell still opens a quoted stretch, so the comma
  // in the "mid" case is text and the row has one cell.
  const Case cases[] = {
      {"", {}},
      {"a,b\n", {{"a", "b"}}},
      {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
      {"\"line\nbreak, comma\",y\n", {{"line\nbreak, comma", "y"}}},
      {"a\rb,c", {{"ab", "c"}}},
      {"mid\"dle,x\"\n", {{"middle,x"}}},
      {"a,\n", {{"a", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCsv(c.text), c.rows) << c.text;
}

TEST(ForeignCsv, Tables) {
  // Empty text gives no table at all, unlike a header alone, which gives a table without rows.
  EXPECT_FALSE(readCsv("", "t.csv"));
  const auto headerOnly = readCsv("Name,Status\n", "t.csv");
  ASSERT_TRUE(headerOnly);
  EXPECT_TRUE(headerOnly->rows.isEmpty());

  const auto table =
      readCsv(QChar(0xFEFF) + QStringLiteral("Name, ,,Same,Same\r\n a ,b,,first,second,extra\r\n"
                                             " , ,\r\nonly\r\n"),
              "Books 0123456789abcdef0123456789abcdef.csv");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->title, "Books");
  // A blank heading is named after its position counted from one.
  EXPECT_EQ(table->columns, QStringList({"Name", "Column 2", "Column 3", "Same", "Same"}));
  ASSERT_EQ(table->rows.size(), 2);
  // Cells are trimmed, an empty one is left out, and a cell past the last column is dropped. Two
  // columns share the name "Same", so the later value, "second", replaces "first". The row of
  // blanks is skipped, which leaves two rows out of three.
  EXPECT_EQ(table->rows[0],
            ImportedTable::Row({{"Name", "a"}, {"Column 2", "b"}, {"Same", "second"}}));
  EXPECT_EQ(table->rows[1], ImportedTable::Row({{"Name", "only"}}));
}

TEST(ForeignWikiLinks, Resolving) {
  // The keys are lower-case titles; the values hold the page id and the title as written.
  const WikiTitleMap titles{{"trip plan", {"t1", "Trip plan"}}, {"day", {"d1", "Day"}}};
  PageBlock text;
  text.id = "i0";
  text.kind = PageBlockKind::text;
  // Covers a label of its own, a target in other case with a space and a heading after "#", an
  // unknown page, an embedded image and a plain link.
  text.body = "[[Trip plan|the plan]], [[ trip PLAN#Day 1]], [[Nowhere]], ![[image.png]], [[Day]]";
  PageBlock list = text;
  list.kind = PageBlockKind::bullets;
  list.body.clear();
  // An empty label after the bar falls back to the page's title, so this becomes "go " and a link
  // reading "Day".
  list.links = {"go [[day|]]"};
  list.checks = {{"[[Day]]", true}};
  list.cells = {{"[[Day]]"}};
  // Puts the first block inside the second, to show that links in children are resolved too.
  list.children = {text};

  const QList<PageBlock> resolved = resolveWikiLinks({text, list}, titles);
  const QString expected = BlockLink::token("the plan", "t1") + ", " +
                           BlockLink::token("Trip plan", "t1") + ", [[Nowhere]], ![[image.png]], " +
                           BlockLink::token("Day", "d1");
  EXPECT_EQ(resolved[0].body, expected);
  EXPECT_EQ(resolved[1].links, QStringList({"go " + BlockLink::token("Day", "d1")}));
  EXPECT_EQ(resolved[1].checks[0].text, BlockLink::token("Day", "d1"));
  EXPECT_TRUE(resolved[1].checks[0].done);
  EXPECT_EQ(resolved[1].cells[0][0], BlockLink::token("Day", "d1"));
  EXPECT_EQ(resolved[1].children[0].body, expected);

  EXPECT_EQ(resolveWikiLinks({text}, {})[0].body, text.body);
}

TEST(ForeignTally, Sentences) {
  struct Case {
    ImportTally tally;
    const char* text;
  };
  // The numbers stand for pages, tables, rows, files that couldn't be read and images, in that
  // order; the third case, with 2 in fourth place, tells the last two apart. Clauses with a zero
  // count are left out, except the rows of a table that came in.
  const Case cases[] = {
      {{2, 1, 3, 1, 1},
       "imported 2 page(s) and 1 table(s) with 3 row(s), all unscheduled. 1 image(s) stayed "
       "behind — only the text travels. 1 file(s) couldn't be read."},
      {{}, "nothing to import in those files."},
      {{0, 0, 0, 2, 0}, "nothing came in — 2 file(s) couldn't be read."},
      {{0, 1, 0, 0, 0}, "imported 1 table(s) with 0 row(s), all unscheduled."},
      {{3, 0, 0, 0, 0}, "imported 3 page(s), all unscheduled."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tally.describe(), QString::fromUtf8(c.text));
}

}  // namespace
}  // namespace nolvex::testing
