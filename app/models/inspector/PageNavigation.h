#pragma once
// What the page navigator of the inspector's header offers for the page shown: the step order,
// the back and forward steps, the add, delete and move targets, the breadcrumb and the outline.

#include <QList>
#include <QString>
#include <optional>

namespace nolvex {

struct BlockPage;

// The two move entries of the outline menu, in their order.
enum class PageMove { indent, outdent };

struct PageNavigation {
  // Page 1, then every extra page in outline order.
  QList<int> stepOrder;
  // The index of the page shown in the step order; -1 when it is not there.
  int position = -1;
  // Page 1, or a number beyond the stored pages.
  bool onOverview = true;
  std::optional<int> back;
  std::optional<int> forward;
  bool showOutline = false;
  bool canAdd = false;
  // The parent a new page is added under: none on the overview, else the page shown.
  std::optional<int> addUnder;
  QString addTooltip;
  bool showDelete = false;
  bool canDelete = false;
  std::optional<int> indentTarget;
  std::optional<int> outdentTarget;
};

struct PageCrumb {
  QString label;
  int page = 1;
  bool current = false;
  // Whether a tap goes to the page: never for the current crumb or while locked.
  bool tappable = false;
};

struct OutlineRow {
  QString label;
  int level = 0;
  int page = 1;
  bool current = false;
  bool overview = false;
};

// Back and forward are off while locked; add and delete too.
PageNavigation pageNavigationFor(const QList<BlockPage>& pages, int shown, bool locked);
// An extra page's name; "Page <number>" when its content cannot be read.
QString pageNameFor(const BlockPage& page, int number);
// The trimmed task title, or "Overview" when it is blank.
QString overviewNameFor(const QString& taskTitle);
QList<PageCrumb> pageCrumbsFor(const QString& taskTitle, const QList<BlockPage>& pages, int shown,
                               bool locked);
QList<OutlineRow> outlineRowsFor(const QString& taskTitle, const QList<BlockPage>& pages,
                                 int shown);
// The question before a page goes with the pages nested under it, for the number of pages that
// go: "It has 2 pages nested under it, and they go too. One undo brings the whole branch back."
QString nestedPagesDeleteText(int going);
// "Delete 3 pages".
QString nestedPagesDeleteLabel(int going);
// The page shown after deleting page `deleted` when `remainingExtraPages` extra pages are left:
// the one before it while it exists, else page 1.
int pageAfterDeleting(int deleted, int remainingExtraPages);

// The move entries show only on an extra page of an unlocked task.
bool outlineShowsMoves(const QList<BlockPage>& pages, int shown, bool locked);

}  // namespace nolvex
