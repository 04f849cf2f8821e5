/*
 * Pins how extra pages are stored as short-key JSON, how a page gets its headline, and how a flat
 * page list becomes a tree. The helpers at the top unwrap results with a non-fatal check, so a
 * failed decode reports its error and the test carries on with an empty value. The tree tests work
 * on page numbers rather than ids: the page at index 0 has number 2, so a number is the list index
 * plus 2.
 */
#include <gtest/gtest.h>

#include "core/JsonRead.h"
#include "models/page/BlockPage.h"
#include "models/page/PageTree.h"

namespace nolvex {
namespace {

// The error text is streamed only when the expectation fails, so error() is not called on a good
// result.
QList<BlockPage> decodedPages(const char* text) {
  auto pages = decodeAdditionalPages(QString::fromUtf8(text));
  EXPECT_TRUE(pages.ok()) << pages.error().toStdString();
  return pages.valueOr({});
}

BlockPage page(const QString& id, std::optional<QString> parent = std::nullopt) {
  return BlockPage{.id = id, .parentId = std::move(parent)};
}

QList<int> numbers(const QList<PageNode>& nodes) {
  QList<int> all;
  for (const PageNode& node : nodes) all.append(node.number);
  return all;
}

QString headline(const BlockPage& page, int number) {
  const auto text = page.headline(number);
  EXPECT_TRUE(text.ok()) << text.error().toStdString();
  return text.valueOr({});
}

TEST(BlockPage, ReadsMissingIdsByPositionAndWritesThemBack) {
  // Neither page has an id, so each takes its list index: "p0" and "p1". A null "k" reads as
  // unset. On writing, "d" and "c" appear even when the input lacked them, while the empty title
  // is left out.
  const QList<BlockPage> pages = decodedPages(R"([{"d":"one"},{"t":"","c":"[]","k":null}])");
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].id, "p0");
  EXPECT_EQ(pages[1].id, "p1");
  EXPECT_EQ(pages[1].title, "");
  EXPECT_FALSE(pages[1].canvasStrokesJson.has_value());
  EXPECT_EQ(encodeAdditionalPages(pages),
            R"([{"i":"p0","d":"one","c":"[]"},{"i":"p1","d":"","c":"[]"}])");
  EXPECT_FALSE(encodeAdditionalPages({}).has_value());
  // With every field set, this fixes the full key order. The checklist, canvas and block fields
  // are written as strings holding JSON, not as nested JSON.
  const BlockPage full{.id = "a",
                       .title = "T",
                       .parentId = "b",
                       .description = "D",
                       .checklistJson = "[]",
                       .canvasStrokesJson = "{}",
                       .blocksJson = "[]"};
  EXPECT_EQ(dumpJsonUtf8(full.toJson()),
            R"({"i":"a","t":"T","u":"b","d":"D","c":"[]","k":"{}","p":"[]"})");
  EXPECT_TRUE(decodedPages("").isEmpty());
  EXPECT_TRUE(decodeAdditionalPages(std::nullopt)->isEmpty());
}

TEST(BlockPage, DecodingFailsInsteadOfLosingPages) {
  const auto malformed = decodeAdditionalPages(QStringLiteral("[{"));
  ASSERT_FALSE(malformed.ok());
  EXPECT_TRUE(malformed.error().startsWith(kJsonFormatError));
  // These texts parse as JSON but have the wrong shape, which gives the type error instead of the
  // format error. In the last one the first page is valid, yet the whole decode fails, so a caller
  // cannot mistake a partial list for the full one.
  for (const char* text : {"{}", "[1]", R"([{"t":1}])", R"([{"i":"a"},{"p":["x"]}])"}) {
    const auto pages = decodeAdditionalPages(QString::fromUtf8(text));
    ASSERT_FALSE(pages.ok()) << text;
    EXPECT_TRUE(pages.error().startsWith(kJsonTypeError)) << text;
  }
}

TEST(BlockPage, CopyWithFlagsWinAndKeepIdentity) {
  const BlockPage original{.id = "a", .title = "T", .parentId = "p", .blocksJson = "[]"};
  // The parent and the blocks are given a new value and a clear flag at once; the flag must win.
  // Optional fields need such flags because an unset argument already means "keep the old value".
  const BlockPage copy = original.copyWith({.description = "new",
                                            .blocksJson = "[1]",
                                            .parentId = "q",
                                            .clearParent = true,
                                            .clearBlocks = true});
  EXPECT_EQ(copy.id, "a");
  EXPECT_EQ(copy.title, "T");
  EXPECT_EQ(copy.description, "new");
  EXPECT_FALSE(copy.parentId);
  EXPECT_FALSE(copy.blocksJson);
  EXPECT_EQ(original.copyWith({.canvasStrokesJson = "{}"}).canvasStrokesJson, "{}");
}

TEST(BlockPage, ChecklistReadsItemsOrFails) {
  const BlockPage withItems{.checklistJson = R"([{"id":"1","text":"Buy","done":true}])"};
  ASSERT_TRUE(withItems.checklist().ok());
  EXPECT_TRUE(withItems.checklist()->first().done);
  EXPECT_FALSE(BlockPage{.checklistJson = "{}"}.checklist().ok());
  EXPECT_FALSE(BlockPage{.checklistJson = "[3]"}.checklist().ok());
  EXPECT_FALSE(BlockPage{.checklistJson = R"([{"text":"no id"}])"}.checklist().ok());
}

TEST(BlockPage, HeadlineTakesTitleHeadingDescriptionOrNumber) {
  // A title is trimmed but not shortened: all 60 characters come back, unlike the description
  // further down.
  const QString longTitle(60, QLatin1Char('x'));
  EXPECT_EQ(headline({.title = " " + longTitle + " "}, 2), longTitle);

  // The quote comes first but does not count as a heading. The search goes on into the frame's
  // children and finds " Plan ", which is trimmed.
  const QString nested = QStringLiteral(
      R"([{"id":"q","k":"quote","t":"Not this"},{"id":"f","k":"frame","ch":[{"id":"h","k":"heading","t":" Plan "}]}])");
  EXPECT_EQ(headline({.title = "  ", .blocksJson = nested}, 2), "Plan");
  // Blocks may also be an object with the list under "b"; here a toggle's title serves as the
  // headline.
  const QString objectForm =
      QStringLiteral(R"({"b":[{"id":"t","k":"toggle","t":"Inside"}],"h":["comments"]})");
  EXPECT_EQ(headline({.blocksJson = objectForm}, 2), "Inside");

  // Blocks that are not JSON are passed over, and the description supplies its first non-blank
  // line without the heading marks.
  EXPECT_EQ(headline({.description = "\n## Goals\nmore", .blocksJson = "not json"}, 3), "Goals");
  EXPECT_EQ(headline({}, 5), "Page 5");

  // The text has 8 + 52 = 60 characters, so it is cut to 39 plus the ellipsis, 40 in total. In the
  // next case the cut at 39 falls after 35 letters and 4 blanks, and the blanks are dropped before
  // the ellipsis is added.
  const QString sixty = QStringLiteral("Heading ") + QString(52, QLatin1Char('y'));
  EXPECT_EQ(headline({.description = sixty}, 2), sixty.left(39) + QChar(0x2026));
  const QString blanks = QString(35, QLatin1Char('a')) + QStringLiteral("    zzzzzzzz");
  EXPECT_EQ(headline({.description = blanks}, 2), QString(35, QLatin1Char('a')) + QChar(0x2026));
}

TEST(BlockPage, HeadlineNeverSplitsASurrogatePair) {
  const QString rocket = QStringLiteral("🚀");
  // The rocket takes two UTF-16 units, at indexes 38 and 39, so a cut after 39 units would keep
  // half of it. The whole character is dropped instead. With 37 letters in front it ends exactly
  // at 39 and stays.
  const QString text = QString(38, QLatin1Char('a')) + rocket + QStringLiteral("tail end");
  const QString clipped = headline({.description = text}, 2);
  EXPECT_EQ(clipped, QString(38, QLatin1Char('a')) + QChar(0x2026));
  const QString fits = QString(37, QLatin1Char('a')) + rocket + QStringLiteral("tail end");
  EXPECT_EQ(headline({.description = fits}, 2),
            QString(37, QLatin1Char('a')) + rocket + QChar(0x2026));
}

TEST(BlockPage, HeadlineReportsATypeErrorInTheBlocks) {
  // Blocks that parse but hold a wrong type are an error, whereas text that is not JSON at all
  // falls through to the description.
  const auto text = BlockPage{.blocksJson = R"([{"id":"a","t":5}])"}.headline(2);
  ASSERT_FALSE(text.ok());
  EXPECT_TRUE(text.error().startsWith(kJsonTypeError));
}

TEST(PageTree, ChainNumbersDepthsAndNavigation) {
  const QList<BlockPage> pages{page("A"), page("B", "A"), page("C", "B")};
  const QList<PageNode> roots = buildPageTree(pages);
  ASSERT_EQ(roots.size(), 1);
  EXPECT_EQ(roots[0].children[0].children[0].number, 4);
  EXPECT_EQ(roots[0].children[0].children[0].depth, 2);
  // A subtree includes the page itself, while the ancestors leave it out and run from the top
  // down. An unknown number gives an empty list.
  EXPECT_EQ(pageSubtree(pages, 2), QList<int>({2, 3, 4}));
  EXPECT_EQ(pageSubtree(pages, 9), QList<int>());
  EXPECT_EQ(numbers(pageAncestors(pages, 4)), QList<int>({2, 3}));
  // Outdenting moves a page to its grandparent: C (4) goes from B to A (2). For B the target is 1,
  // meaning the top level, and A is already there, so it has none.
  EXPECT_EQ(pageOutdentTarget(pages, 4), 2);
  EXPECT_EQ(pageOutdentTarget(pages, 3), 1);
  EXPECT_EQ(pageOutdentTarget(pages, 2), std::nullopt);
  EXPECT_EQ(pageIndentTarget(pages, 3), std::nullopt);
  EXPECT_EQ(numbers(flattenPageTree(pages)), QList<int>({2, 3, 4}));

  const QList<BlockPage> flat{page("A"), page("B")};
  // Indenting puts a page under the sibling before it, so a first or only child has no target.
  EXPECT_EQ(pageIndentTarget(flat, 3), 2);
  EXPECT_EQ(pageIndentTarget(flat, 2), std::nullopt);
}

TEST(PageTree, BrokenLinksEndAtTheTopLevel) {
  const QList<BlockPage> cycle{page("A", "B"), page("B", "A")};
  EXPECT_EQ(numbers(buildPageTree(cycle)), QList<int>({2, 3}));

  // A names a missing parent and S names itself, so both become roots. B's parent exists, but its
  // chain leads to the missing page, so B becomes a root too.
  const QList<BlockPage> orphan{page("A", "gone"), page("B", "A"), page("S", "S")};
  EXPECT_EQ(numbers(buildPageTree(orphan)), QList<int>({2, 3, 4}));

  // With duplicate ids both pages stay in the tree, and the child goes to the first of them.
  const QList<BlockPage> twins{page("X"), page("X"), page("C", "X")};
  const QList<PageNode> roots = buildPageTree(twins);
  EXPECT_EQ(numbers(roots), QList<int>({2, 3}));
  EXPECT_EQ(numbers(roots[0].children), QList<int>({4}));

  // A child may stand before its parent in the list. Flattening puts the parent first, but the
  // numbers still follow list positions, hence 3 before 2.
  const QList<BlockPage> later{page("C", "P"), page("P")};
  EXPECT_EQ(numbers(flattenPageTree(later)), QList<int>({3, 2}));
}

}  // namespace
}  // namespace nolvex
