/*
 * Drives the real board widgets and checks what a user would see: chips, counts, columns,
 * selection, scrolling and painted pixels, with the text of single cards tested apart from the
 * view. Tasks go into the container, the view follows its changes, and drainEvents lets it catch
 * up before the test reads it. Clicks travel the other way, from a chip or card to a provider in
 * the container, so tests look at both ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "ViewInput.h"
#include "WorkspaceFixture.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/TarpinColors.h"
#include "utils/format/ClockPreference.h"
#include "widgets/board/BoardView.h"
#include "widgets/board/KanbanCard.h"
#include "widgets/board/KanbanCardCache.h"
#include "widgets/board/KanbanCardModel.h"
#include "widgets/board/KanbanChip.h"
#include "widgets/board/KanbanColumn.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::taskValue;

// Takes at most three flags, one for each text; a longer list would index past the end of texts.
// Ids are the positions, "0" to "2".
QString checklistOf(const QList<bool>& done) {
  QList<ChecklistItem> items;
  const QStringList texts = {"first", "second", "third"};
  for (int i = 0; i < done.size(); ++i) {
    ChecklistItem item;
    item.id = QString::number(i);
    item.text = texts[i];
    item.done = done[i];
    items.append(item);
  }
  return encodeChecklist(items);
}

class BoardViewTest : public testing::WorkspaceFixture {
 protected:
  // Showing the view and draining the events gives it its real layout, which the checks on
  // positions and scrolling need. The caller owns the view, and the column and chip pointers taken
  // from it must not outlive it.
  std::unique_ptr<BoardView> openView(QSize size = {900, 520}) {
    auto view = std::make_unique<BoardView>(container());
    view->resize(size);
    view->show();
    drainEvents();
    return view;
  }

  // Marks the chosen chip with " *", so one comparison covers which chips exist, their order and
  // the choice.
  static QStringList chipLabels(const BoardView& view) {
    QStringList labels;
    for (const KanbanChip* chip : view.chips()) {
      labels.append(chip->text() + (chip->isChosen() ? QStringLiteral(" *") : QString()));
    }
    return labels;
  }

  // Gives null when no chip has the label. The tests click the result directly, so they ask only
  // for chips that should be there, and look a chip up afresh for each click.
  static KanbanChip* chip(const BoardView& view, const QString& label) {
    for (KanbanChip* chip : view.chips()) {
      if (chip->text() == label) return chip;
    }
    return nullptr;
  }

  TaskBlock addFields(const QString& title, const QList<TaskProperty>& fields, int hours) {
    return addTask(title, now.addSecs(hours * 3600),
                   [&](TaskBlock& t) { t.propertiesJson = TaskProperty::encode(fields); });
  }

  const QDateTime now = testing::defaultTestNow();
};

TEST_F(BoardViewTest, OffersGroupingByFieldOnlyWhenASelectOrCheckboxFieldExists) {
  // Each task has a different note, so the field reads as free text and gives nothing to group by.
  // Below, stage and client repeat a value and billed holds yes and no, which makes all three
  // usable; note stays out of the chips.
  addFields("a", {{"note", "one"}}, 1);
  addFields("b", {{"note", "two"}}, 2);
  auto view = openView();
  EXPECT_EQ(chipLabels(*view), (QStringList{"By day *", "By priority", "By status", "By tag"}));

  addFields("c", {{"stage", "draft"}, {"client", "Acme"}, {"billed", "yes"}}, 3);
  addFields("d", {{"stage", "draft"}, {"client", "Acme"}, {"billed", "no"}}, 4);
  drainEvents();
  EXPECT_EQ(chipLabels(*view),
            (QStringList{"By day *", "By priority", "By status", "By tag", "By field"}));

  chip(*view, "By field")->click();
  drainEvents();
  EXPECT_EQ(container().read(boardGroupingProvider), BoardGrouping::Property);
  // No field had been chosen, so the view takes the first one in the order of the chips: billed,
  // before client and stage.
  EXPECT_EQ(container().read(boardGroupPropertyProvider), std::optional<QString>("billed"));
  EXPECT_EQ(chipLabels(*view), (QStringList{"By day", "By priority", "By status", "By tag",
                                            "By field *", "billed *", "client", "stage"}));
  ASSERT_GT(view->columnCount(), 0);
  // Tasks a and b have no billed value, yet their column doesn't lead the board: the columns of
  // real values come first.
  EXPECT_EQ(view->columnAt(0)->heading().title, "no");

  chip(*view, "stage")->click();
  drainEvents();
  EXPECT_EQ(container().read(boardGroupPropertyProvider), std::optional<QString>("stage"));
  EXPECT_EQ(view->columnAt(0)->heading().title, "draft");

  // A field once chosen stays chosen when the user comes back to grouping by field.
  chip(*view, "By tag")->click();
  // Coming back must restore stage rather than fall back to billed, the choice made when there was
  // none.
  chip(*view, "By field")->click();
  drainEvents();
  EXPECT_EQ(container().read(boardGroupPropertyProvider), std::optional<QString>("stage"));
}

TEST_F(BoardViewTest, CountsAllTheUsersTasks) {
  auto view = openView();
  EXPECT_EQ(view->countText(), "0 tasks");
  EXPECT_TRUE(view->isEmptyShown());
  EXPECT_EQ(view->columnCount(), 0);

  addTask("one", now);
  drainEvents();
  EXPECT_EQ(view->countText(), "1 task");
  EXPECT_FALSE(view->isEmptyShown());

  // A task in the tray counts like the others, though it gets its own column ahead of Today.
  addTask("tray", now, [](TaskBlock& t) { t.unscheduled = true; });
  drainEvents();
  EXPECT_EQ(view->countText(), "2 tasks");
  ASSERT_EQ(view->columnCount(), 2);
  EXPECT_EQ(view->columnAt(0)->heading().title, "Unscheduled");
  EXPECT_EQ(view->columnAt(1)->heading().title, "Today");
}

TEST(KanbanCardTest, ShowsTitleNextStepTimeAndProgress) {
  const QDateTime start(QDate(2025, 6, 10), QTime(9, 0));
  struct Case {
    const char* name;
    std::function<void(TaskBlock&)> tweak;
    QStringList titleLines;
    QString nextStep;
    QString when;
    QString steps;
  };
  // The next step is the first item not yet done, not the one after the last done: with only the
  // second ticked it is "first". With all done it is empty, while the progress still shows 3/3. A
  // task without a checklist has no progress text, and one in the tray shows "no time yet"
  // although its start is set.
  const std::vector<Case> cases = {
      {"two done, one open",
       [](TaskBlock& t) { t.checklistJson = checklistOf({true, true, false}); },
       {"Card"}, "→ third", "09:00–10:00", "2/3"},
      {"all done", [](TaskBlock& t) { t.checklistJson = checklistOf({true, true, true}); },
       {"Card"}, "", "09:00–10:00", "3/3"},
      {"open first", [](TaskBlock& t) { t.checklistJson = checklistOf({false, true, false}); },
       {"Card"}, "→ first", "09:00–10:00", "1/3"},
      {"blank title, in the tray",
       [](TaskBlock& t) {
         t.title = "   ";
         t.unscheduled = true;
       },
       {"Untitled"}, "", "no time yet", ""},
  };
  for (const Case& c : cases) {
    TaskBlock task = taskValue("Card", start);
    c.tweak(task);
    const KanbanCard card = KanbanCard::from(task);
    EXPECT_EQ(card.titleLines, c.titleLines) << c.name;
    EXPECT_EQ(card.nextStep, c.nextStep) << c.name;
    EXPECT_EQ(card.when, c.when) << c.name;
    EXPECT_EQ(card.steps, c.steps) << c.name;
  }
  TaskBlock longTitle = taskValue(QString("word ").repeated(40), start);
  // Two hundred characters can't fit in the two lines a card allows, so the second one is cut and
  // ends in an ellipsis.
  const KanbanCard cut = KanbanCard::from(longTitle);
  ASSERT_EQ(cut.titleLines.size(), 2);
  EXPECT_TRUE(cut.titleLines.last().endsWith(QStringLiteral("…")));
}

// The board keeps cards across rebuilds: what a card shows follows every change to it.
TEST(KanbanCardCacheTest, LaysACardOutAgainWhenWhatItShowsChanges) {
  KanbanCardCache cache;
  TaskBlock task = taskValue("Card", QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
  EXPECT_EQ(cache.cardFor(task).titleLines, QStringList{"Card"});
  // The card doesn't show the description, so this check holds whether the card is kept or laid
  // out again.
  task.description = "not on the card";
  EXPECT_EQ(cache.cardFor(task).titleLines, QStringList{"Card"});
  task.title = "Renamed";
  EXPECT_EQ(cache.cardFor(task).titleLines, QStringList{"Renamed"});
  task.checklistJson = checklistOf({true, false});
  EXPECT_EQ(cache.cardFor(task).steps, "1/2");
  task.priority = "high";
  EXPECT_EQ(cache.cardFor(task).priority, TaskPriority::high);
  // The end is worked out from the new start, so both move: 9:00 plus five hours is 14:00, and one
  // hour more is 15:00.
  task.start = task.start.addSecs(3600 * 5);
  task.end = task.start.addSecs(3600);
  EXPECT_EQ(cache.cardFor(task).when, "14:00–15:00");
  // The clock setting is global and not part of the task, so comparing tasks alone would leave the
  // old time on the card. It is switched back before the result is checked, so that it doesn't
  // carry over into other tests.
  setUse12HourClock(true);
  const QString twelve = cache.cardFor(task).when;
  setUse12HourClock(false);
  EXPECT_EQ(twelve, "2:00–3:00");
  EXPECT_EQ(cache.cardFor(task).when, "14:00–15:00");
}

TEST_F(BoardViewTest, TappingACardSelectsThatTaskAlone) {
  const TaskBlock first = addTask("first", now);
  const TaskBlock second = addTask("second", now.addSecs(3600));
  const TaskBlock third = addTask("third", now.addDays(1));
  // Two other tasks are selected beforehand, so the tap has to clear them as well as add its own.
  container().read(selectionProvider).selectMany({first.id, second.id});
  auto view = openView();
  ASSERT_EQ(view->columnCount(), 2);
  KanbanColumn* tomorrow = view->columnAt(1);
  const auto centre = tomorrow->cardCentre(third.id);
  ASSERT_TRUE(centre);
  // A list view gets its mouse events through its viewport, while cardCentre is measured in the
  // column, so the point has to be mapped first.
  testing::tap(tomorrow->list()->viewport(), tomorrow->list()->viewport()->mapFrom(tomorrow, *centre));
  drainEvents();
  // The provider holds the selection, and the models of both columns have to follow it: the tapped
  // card turns on in one and the earlier one turns off in the other.
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{third.id});
  EXPECT_TRUE(tomorrow->model()->isSelected(*tomorrow->model()->rowOf(third.id)));
  EXPECT_FALSE(view->columnAt(0)->model()->isSelected(*view->columnAt(0)->model()->rowOf(first.id)));
}

TEST_F(BoardViewTest, AShortColumnScrollsItsHeadingAwayWithItsCards) {
  for (int i = 0; i < 6; ++i) addTask(QStringLiteral("t%1").arg(i), now.addSecs(i * 600));
  auto view = openView({600, 520});
  ASSERT_EQ(view->columnCount(), 1);
  KanbanColumn* column = view->columnAt(0);
  // While the column is at least 140 px high, the heading stays put above the list and the rows
  // are just the tasks.
  EXPECT_GE(column->height(), 140);
  EXPECT_FALSE(column->headingScrollsAway());
  EXPECT_EQ(column->model()->rowCount(), 6);

  view->resize(600, 170);
  drainEvents();
  EXPECT_LT(column->height(), 140);
  EXPECT_TRUE(column->headingScrollsAway());
  // The heading has become row 0 of the list: six tasks make seven rows, and t0 moves from row 0
  // to row 1. Code that turns a row into a task has to allow for this shift.
  EXPECT_EQ(column->model()->rowCount(), 7);
  EXPECT_TRUE(column->model()->isHeadingRow(0));
  EXPECT_EQ(column->model()->taskAt(1)->title, "t0");
}

TEST_F(BoardViewTest, AWheelTurnOverTheColumnsMovesThemSideways) {
  for (int day = 0; day < 8; ++day) addTask(QStringLiteral("d%1").arg(day), now.addDays(day));
  auto view = openView({700, 400});
  QScrollBar* bar = view->body()->horizontalScrollBar();
  // The bar needs room to move, or the value checked below would be cut off at its maximum.
  ASSERT_GT(bar->maximum(), 120);
  ASSERT_EQ(bar->value(), 0);
  QWidget* viewport = view->body()->viewport();
  // A delta of -120 is one notch of a common wheel, turned down. It has no sideways part, so the
  // view itself has to turn it into a move to the right, here 60 px, half the delta.
  QWheelEvent notch(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &notch);
  EXPECT_EQ(bar->value(), 60);
}

TEST_F(BoardViewTest, OpensOnTodaysColumnAndKeepsTheUsersOffsetAfterwards) {
  // Eight days, one task each: day -5 is column 0, today is column 5. The tags run from tag0 to
  // tag7, all different, for the regrouping at the end.
  for (int day = -5; day <= 2; ++day) {
    addTask(QStringLiteral("d%1").arg(day), now.addDays(day), [day](TaskBlock& t) {
      t.tagsJson = TaskTag::encode({QStringLiteral("tag%1").arg(day + 5)});
    });
  }
  auto view = openView({700, 400});
  QScrollBar* bar = view->body()->horizontalScrollBar();
  ASSERT_EQ(view->columnCount(), 8);
  KanbanColumn* today = view->columnAt(5);
  ASSERT_EQ(today->heading().title, "Today");
  EXPECT_EQ(today->parentWidget(), view->body()->widget());
  // Yesterday's column comes into view beside today's.
  EXPECT_EQ(bar->value(), view->columnAt(4)->x() - 14);

  bar->setValue(0);
  addTask("another", now.addSecs(600));
  drainEvents();
  // The count of 2 proves that the board was rebuilt; the offset staying at 0 then shows that a
  // rebuild doesn't jump back to today.
  EXPECT_EQ(view->columnAt(5)->heading().count, 2);
  EXPECT_EQ(bar->value(), 0);

  // Another grouping starts from the left, with its emphasised column in view.
  bar->setValue(300);
  container().set(boardGroupingProvider, BoardGrouping::Tag);
  drainEvents();
  // Eight tags, plus "Untagged" for the task added without one.
  ASSERT_EQ(view->columnCount(), 9);
  // A bar that could no longer reach 300 would be pulled back by its range; this shows that the 0
  // below is a real return to the start.
  EXPECT_GT(bar->maximum(), 300);
  EXPECT_EQ(bar->value(), 0);
}

// A year of days is hundreds of columns: only those near the view are made, the rest as the
// user scrolls to them.
TEST_F(BoardViewTest, MakesColumnsAsTheyComeIntoView) {
  for (int day = 0; day < 40; ++day) addTask(QStringLiteral("d%1").arg(day), now.addDays(day));
  auto view = openView({700, 400});
  ASSERT_EQ(view->columnCount(), 40);
  // Counts the column widgets that exist, whereas columnCount gives the columns the board has,
  // made or not.
  const auto made = [&] { return view->body()->widget()->findChildren<KanbanColumn*>().size(); };
  // At 246 px a column, 700 px shows about three, so the limit of 12 leaves room for some made
  // ahead on either side.
  EXPECT_LT(made(), 12);
  QScrollBar* bar = view->body()->horizontalScrollBar();
  bar->setValue(bar->maximum());
  // Jumping to the end makes the columns near it but not those passed over. The count is taken
  // before columnAt, so that asking for a column can't affect it.
  EXPECT_LT(made(), 24);
  KanbanColumn* last = view->columnAt(39);
  EXPECT_EQ(last->parentWidget(), view->body()->widget());
  EXPECT_TRUE(last->isVisible());
  // The last of 40 columns has index 39, so it starts at 14 + 9594 = 9608 px, as if all those
  // before it had been made.
  EXPECT_EQ(last->geometry(), QRect(14 + 39 * 246, 0, 236, last->height()));
  EXPECT_EQ(last->heading().title, "Jul 19");
}

// Columns 236 px wide, 10 apart, on the surface colour; today's edged in the accent; a high
// priority dot in its colour.
TEST_F(BoardViewTest, PaintsColumnsAndPriorityDots) {
  const TaskBlock urgent = addTask("urgent", now, [](TaskBlock& t) { t.priority = "high"; });
  addTask("later", now.addDays(2));
  auto view = openView();
  ASSERT_EQ(view->columnCount(), 2);
  KanbanColumn* today = view->columnAt(0);
  KanbanColumn* later = view->columnAt(1);
  EXPECT_EQ(today->geometry(), QRect(14, 0, 236, today->height()));
  EXPECT_EQ(later->x(), 14 + 236 + 10);
  EXPECT_TRUE(today->heading().emphasised);

  const TarpinColors& colors = TarpinColors::darkDefault();
  // Pixels of this format read back with full alpha, which is why the theme's colours below are
  // combined with 0xFF000000 before an exact comparison.
  const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = today->mapTo(view.get(), QPoint(0, 0));
  const int midY = origin.y() + today->height() / 2;
  // Half the column's width across and 3 px above its bottom edge, below the single card, where
  // only the column's own background shows.
  EXPECT_EQ(image.pixel(origin.x() + 118, origin.y() + today->height() - 3),
            colors.surface | 0xFF000000);
  // The leftmost pixel halfway down lies on the edge line. Today's blended accent is compared by
  // brightness with a margin of 40, the other column's plain border by its exact colour.
  const QRgb edge = image.pixel(origin.x(), midY);
  EXPECT_GT(qGray(edge), qGray(colors.border) + 40);  // accent at 55 %, not the plain border
  const QPoint laterOrigin = later->mapTo(view.get(), QPoint(0, 0));
  EXPECT_EQ(image.pixel(laterOrigin.x(), midY), colors.border | 0xFF000000);

  const QPoint centre = *today->cardCentre(urgent.id);
  const QRect listRect = today->list()->geometry();
  // The dot sits at the right end of the title line: look for its colour there.
  bool dotFound = false;
  // Searches the right-hand 56 px of the column, from the top of the list down to the middle of
  // the card. One pixel of the exact colour is enough, so softened pixels at the dot's rim don't
  // matter.
  for (int x = origin.x() + 180; x < origin.x() + 236 && !dotFound; ++x) {
    for (int y = origin.y() + listRect.top(); y < origin.y() + centre.y(); ++y) {
      if (image.pixel(x, y) == 0xFFEF4A6E) dotFound = true;
    }
  }
  EXPECT_TRUE(dotFound);
}

}  // namespace
}  // namespace nolvex
