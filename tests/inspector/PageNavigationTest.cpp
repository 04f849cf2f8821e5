/*
 * Checks the pure functions that turn a flat list of stored pages into step order, breadcrumb,
 * outline rows and move targets. Nesting comes only from each page's parentId, while page numbers
 * come from the storage position: page 1 is the overview and the entry at index i is page i + 2.
 * The small fixture has A as 2, B as 3 and C as 4, and because C lies under A the outline order
 * differs from the number order.
 */
#include <gtest/gtest.h>

#include "models/inspector/PageNavigation.h"
#include "models/page/BlockPage.h"
#include "models/page/PageTree.h"

namespace nolvex {
namespace {

BlockPage navPage(const QString& id, const QString& title = {},
                  std::optional<QString> parent = std::nullopt) {
  BlockPage page;
  page.id = id;
  page.title = title;
  page.parentId = std::move(parent);
  return page;
}

// A, B, C stored in that order, C nested under A.
QList<BlockPage> pagesAbcWithCUnderA() {
  return {navPage("a", "A"), navPage("b", "B"), navPage("c", "C", QStringLiteral("a"))};
}

// Follows forward from page to page until it is empty. Each step asks for a fresh navigation, so
// the walk ends only if forward never leads back to a page already visited.
QList<int> forwardWalkFrom(const QList<BlockPage>& pages, int page) {
  QList<int> visited{page};
  for (auto next = pageNavigationFor(pages, page, false).forward; next;
       next = pageNavigationFor(pages, *next, false).forward) {
    visited.append(*next);
  }
  return visited;
}

TEST(PageNavigation, StepsThroughPagesInOutlineOrder) {
  const auto pages = pagesAbcWithCUnderA();
  // C is page 4 but sits under A, so it comes before B, which is page 3.
  EXPECT_EQ(pageNavigationFor(pages, 1, false).stepOrder, QList<int>({1, 2, 4, 3}));
  EXPECT_EQ(forwardWalkFrom(pages, 1), QList<int>({1, 2, 4, 3}));

  const PageNavigation first = pageNavigationFor(pages, 1, false);
  EXPECT_EQ(first.back, std::nullopt);
  EXPECT_EQ(first.forward, 2);
  const PageNavigation last = pageNavigationFor(pages, 3, false);
  // Back from B leads to page 4, not 2, because stepping follows the outline and not the numbers.
  EXPECT_EQ(last.back, 4);
  EXPECT_EQ(last.forward, std::nullopt);
  EXPECT_EQ(pageNavigationFor(pages, 4, false).back, 2);
}

TEST(PageNavigation, OverviewRuleDecidesAddAndDelete) {
  const auto pages = pagesAbcWithCUnderA();
  const PageNavigation overview = pageNavigationFor(pages, 1, false);
  EXPECT_TRUE(overview.onOverview);
  // An empty addUnder means the new page goes to the top level; on an extra page it holds that
  // page's own number.
  EXPECT_EQ(overview.addUnder, std::nullopt);
  EXPECT_EQ(overview.addTooltip, "Add a page");
  EXPECT_FALSE(overview.showDelete);
  EXPECT_TRUE(overview.showOutline);
  EXPECT_EQ(overview.indentTarget, std::nullopt);
  EXPECT_EQ(overview.outdentTarget, std::nullopt);

  const PageNavigation extra = pageNavigationFor(pages, 4, false);
  EXPECT_FALSE(extra.onOverview);
  EXPECT_EQ(extra.addUnder, 4);
  EXPECT_EQ(extra.addTooltip, "Add a page under this one");
  EXPECT_TRUE(extra.showDelete);
  EXPECT_TRUE(extra.canDelete);

  // A number beyond the stored pages counts as the overview and is not in the step order.
  const PageNavigation beyond = pageNavigationFor(pages, 9, false);
  EXPECT_TRUE(beyond.onOverview);
  EXPECT_EQ(beyond.position, -1);
  EXPECT_EQ(beyond.back, std::nullopt);
  EXPECT_EQ(beyond.forward, std::nullopt);
  EXPECT_FALSE(beyond.showDelete);

  // With no stored pages there is only the overview, so no outline is offered.
  EXPECT_FALSE(pageNavigationFor({}, 1, false).showOutline);
}

TEST(PageNavigation, LockedTaskCannotStepAddOrDelete) {
  const auto pages = pagesAbcWithCUnderA();
  const PageNavigation nav = pageNavigationFor(pages, 2, true);
  EXPECT_EQ(nav.back, std::nullopt);
  EXPECT_EQ(nav.forward, std::nullopt);
  EXPECT_FALSE(nav.canAdd);
  // Locking keeps the delete button visible but disabled, since showDelete depends on the page and
  // canDelete also on the lock.
  EXPECT_TRUE(nav.showDelete);
  EXPECT_FALSE(nav.canDelete);
  EXPECT_FALSE(outlineShowsMoves(pages, 2, true));
  EXPECT_TRUE(outlineShowsMoves(pages, 2, false));
  // The overview cannot be moved, so its outline has no move entries even when the task is
  // unlocked.
  EXPECT_FALSE(outlineShowsMoves(pages, 1, false));

  for (const PageCrumb& crumb : pageCrumbsFor("Plan", pages, 4, true)) {
    EXPECT_FALSE(crumb.tappable) << crumb.label.toStdString();
  }
}

TEST(PageNavigation, MoveTargetsFollowSiblings) {
  const auto pages = pagesAbcWithCUnderA();
  // A is first among the top level: nothing above to nest under, nowhere further out.
  EXPECT_EQ(pageNavigationFor(pages, 2, false).indentTarget, std::nullopt);
  EXPECT_EQ(pageNavigationFor(pages, 2, false).outdentTarget, std::nullopt);
  // B follows A at the top level, so nesting it puts it under A, page 2.
  EXPECT_EQ(pageNavigationFor(pages, 3, false).indentTarget, 2);
  // C is the first child of A and moves out to the top level.
  EXPECT_EQ(pageNavigationFor(pages, 4, false).indentTarget, std::nullopt);
  // A target of 1, the overview, stands for the top level.
  EXPECT_EQ(pageNavigationFor(pages, 4, false).outdentTarget, 1);
}

TEST(PageNavigation, NamesFallBackToPageNumberAndOverview) {
  const QList<BlockPage> pages{navPage("a", "A"), navPage("b", "B"), navPage("e")};
  // The name is built from the number passed in: index 2 in storage is page 2 + 2 = 4.
  EXPECT_EQ(pageNameFor(pages[2], 4), "Page 4");

  // A title of spaces counts as no title, so the first crumb falls back to the overview name.
  const QList<PageCrumb> crumbs = pageCrumbsFor("   ", pages, 1, false);
  ASSERT_EQ(crumbs.size(), 1);
  EXPECT_EQ(crumbs[0].label, "Overview");
  EXPECT_TRUE(crumbs[0].current);
  EXPECT_FALSE(crumbs[0].tappable);
  EXPECT_EQ(outlineRowsFor("  ", pages, 1).first().label, "Overview");
  EXPECT_EQ(outlineRowsFor(" Trip ", pages, 1).first().label, "Trip");
}

TEST(PageNavigation, BreadcrumbLeadsFromTitleThroughAncestors) {
  const QList<BlockPage> pages{navPage("a", "A"), navPage("b", "B", QStringLiteral("a")),
                               navPage("c", "C", QStringLiteral("b"))};
  const QList<PageCrumb> crumbs = pageCrumbsFor("Trip", pages, 4, false);
  ASSERT_EQ(crumbs.size(), 4);
  QStringList labels;
  for (const PageCrumb& crumb : crumbs) labels.append(crumb.label);
  EXPECT_EQ(labels, QStringList({"Trip", "A", "B", "C"}));
  // The title crumb leads to page 1, and only the crumb of the current page cannot be tapped.
  EXPECT_EQ(crumbs[0].page, 1);
  EXPECT_TRUE(crumbs[0].tappable);
  EXPECT_EQ(crumbs[2].page, 3);
  EXPECT_TRUE(crumbs[3].current);
  EXPECT_FALSE(crumbs[3].tappable);
}

TEST(PageNavigation, OutlineIndentsByDepthAndMarksTheCurrentPage) {
  const QList<OutlineRow> rows = outlineRowsFor("Trip", pagesAbcWithCUnderA(), 4);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_TRUE(rows[0].overview);
  EXPECT_FALSE(rows[0].current);
  // Levels count from the overview at 0, so top-level pages are at 1 and C under A is at 2.
  const QList<std::pair<int, int>> pageAndLevel{{1, 0}, {2, 1}, {4, 2}, {3, 1}};
  for (int i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].page, pageAndLevel[i].first) << i;
    EXPECT_EQ(rows[i].level, pageAndLevel[i].second) << i;
    EXPECT_EQ(rows[i].current, rows[i].page == 4) << i;
  }
}

TEST(PageNavigation, DeepChainOpensNavigatesAndOutlines) {
  // A single chain this deep would exhaust the call stack if the tree were walked with one nested
  // call per level.
  constexpr int kChainLength = 50000;
  QList<BlockPage> pages;
  pages.reserve(kChainLength);
  pages.append(navPage("p0", "Root"));
  for (int i = 1; i < kChainLength; ++i) {
    pages.append(navPage(QStringLiteral("p%1").arg(i), {}, QStringLiteral("p%1").arg(i - 1)));
  }
  // The last page has index 49999 and so number 49999 + 2 = 50001, which is kChainLength + 1.
  const int deepest = kChainLength + 1;
  const PageNavigation nav = pageNavigationFor(pages, deepest, false);
  EXPECT_EQ(nav.stepOrder.size(), kChainLength + 1);
  EXPECT_EQ(nav.back, deepest - 1);
  EXPECT_EQ(nav.forward, std::nullopt);
  // Moving out puts the page beside its parent, so the target is its grandparent, two numbers
  // back.
  EXPECT_EQ(nav.outdentTarget, deepest - 2);
  EXPECT_EQ(pageCrumbsFor("Deep", pages, deepest, false).size(), kChainLength + 1);
  const QList<OutlineRow> rows = outlineRowsFor("Deep", pages, deepest);
  EXPECT_EQ(rows.last().level, kChainLength);
  EXPECT_TRUE(rows.last().current);
  // The subtree includes the page it starts from, giving 50000; the ancestors leave out the page
  // itself, giving 49999.
  EXPECT_EQ(pageSubtree(pages, 2).size(), kChainLength);
  EXPECT_EQ(pageAncestors(pages, deepest).size(), kChainLength - 1);
}

}  // namespace
}  // namespace nolvex
