/*
 * Derives everything the page navigator displays from the extra pages, the number shown and the
 * lock. Two numberings meet here: a page's number gives its place in the stored list, while
 * flattenPageTree gives the order in which pages are stepped through and listed. A number with no
 * stored page is treated as the overview throughout.
 */
#include "models/inspector/PageNavigation.h"

#include <algorithm>

#include "models/page/BlockPage.h"
#include "models/page/PageTree.h"

namespace nolvex {

namespace {

// Number N is stored at index N - 2, so with 3 extra pages the numbers 2 to 4 pass. Callers rely
// on this check before they index the list.
bool isExtraPageShown(const QList<BlockPage>& pages, int shown) {
  return shown >= 2 && shown - 2 < pages.size();
}

}  // namespace

PageNavigation pageNavigationFor(const QList<BlockPage>& pages, int shown, bool locked) {
  PageNavigation nav;
  const QList<PageNode> nodes = flattenPageTree(pages);
  nav.stepOrder.reserve(nodes.size() + 1);
  nav.stepOrder.append(1);
  for (const PageNode& node : nodes) nav.stepOrder.append(node.number);
  // With step order 1, 3, 2 and page 3 shown, the position is 1, back is 1 and forward is 2. A
  // number not in the order gives -1, and the tests below then leave both steps unset.
  nav.position = static_cast<int>(nav.stepOrder.indexOf(shown));
  nav.onOverview = !isExtraPageShown(pages, shown);
  if (!locked && nav.position > 0) nav.back = nav.stepOrder[nav.position - 1];
  if (!locked && nav.position >= 0 && nav.position + 1 < nav.stepOrder.size()) {
    nav.forward = nav.stepOrder[nav.position + 1];
  }
  nav.showOutline = !pages.isEmpty();
  nav.canAdd = !locked;
  if (!nav.onOverview) nav.addUnder = shown;
  nav.addTooltip = nav.onOverview ? QStringLiteral("Add a page")
                                  : QStringLiteral("Add a page under this one");
  nav.showDelete = !nav.onOverview;
  nav.canDelete = nav.showDelete && !locked;
  if (!nav.onOverview) {
    // Move targets are set even while locked; outlineShowsMoves is what takes the lock into
    // account.
    nav.indentTarget = pageIndentTarget(pages, shown);
    nav.outdentTarget = pageOutdentTarget(pages, shown);
  }
  return nav;
}

QString pageNameFor(const BlockPage& page, int number) {
  const Result<QString> headline = page.headline(number);
  return headline.ok() ? headline.value() : QStringLiteral("Page %1").arg(number);
}

QString overviewNameFor(const QString& taskTitle) {
  const QString trimmed = taskTitle.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Overview") : trimmed;
}

QList<PageCrumb> pageCrumbsFor(const QString& taskTitle, const QList<BlockPage>& pages, int shown,
                               bool locked) {
  const bool onOverview = !isExtraPageShown(pages, shown);
  // The overview crumb comes first, and is the only one when no extra page is shown. Returning
  // early also keeps the pages[shown - 2] below within the list.
  QList<PageCrumb> crumbs{{overviewNameFor(taskTitle), 1, onOverview, !onOverview && !locked}};
  if (onOverview) return crumbs;
  for (const PageNode& above : pageAncestors(pages, shown)) {
    crumbs.append({pageNameFor(above.page, above.number), above.number, false, !locked});
  }
  crumbs.append({pageNameFor(pages[shown - 2], shown), shown, true, false});
  return crumbs;
}

QList<OutlineRow> outlineRowsFor(const QString& taskTitle, const QList<BlockPage>& pages,
                                 int shown) {
  const QList<PageNode> nodes = flattenPageTree(pages);
  QList<OutlineRow> rows;
  rows.reserve(nodes.size() + 1);
  rows.append({overviewNameFor(taskTitle), 0, 1, !isExtraPageShown(pages, shown), true});
  for (const PageNode& node : nodes) {
    // Depth is shifted by one because the overview row takes level 0.
    rows.append({pageNameFor(node.page, node.number), node.depth + 1, node.number,
                 node.number == shown, false});
  }
  return rows;
}

QString nestedPagesDeleteText(int going) {
  // The count includes the page being deleted itself: 3 going means 2 nested, and 2 going gives
  // the singular "1 page".
  const int nested = going - 1;
  return QStringLiteral("It has %1 page%2 nested under it, and they go too. One undo brings the "
                        "whole branch back.")
      .arg(nested)
      .arg(nested == 1 ? QString() : QStringLiteral("s"));
}

QString nestedPagesDeleteLabel(int going) { return QStringLiteral("Delete %1 pages").arg(going); }

int pageAfterDeleting(int deleted, int remainingExtraPages) {
  const int before = deleted - 1;
  // Page 1 is not among the extra pages, so the highest number left is remainingExtraPages + 1.
  // Deleting page 4 with 2 left shows page 3; if its branch went too and only 1 is left, 3 exceeds
  // 2 and page 1 is shown.
  return before <= remainingExtraPages + 1 ? std::max(1, before) : 1;
}

bool outlineShowsMoves(const QList<BlockPage>& pages, int shown, bool locked) {
  return !locked && isExtraPageShown(pages, shown);
}

}  // namespace nolvex
