#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class BoardJourney;

// How the user stops writing in a note, and whether the board is still open after.
struct EditEnding {
  const char* name;
  std::function<void(BoardJourney&)> end;
  bool boardStaysOpen;
};

class BoardJourney : public Journey, public ::testing::WithParamInterface<EditEnding> {
 public:
  // A point of the board canvas, in the window: its middle, where a new card lands, or a corner,
  // where a fitted board leaves room.
  QPoint canvasMiddle() { return inWindow(canvasRect().center()); }
  QPoint canvasCorner() { return inWindow(canvasRect().topLeft() + QPoint(10, 10)); }

  // "Done" on the board closes it; the one in the toolbar below it only ends the selection.
  void clickDone(bool theBoards) {
    const QRect canvas = canvasRect();
    for (const ScreenControl& done : findAll(QStringLiteral("Done"))) {
      if ((done.rect.top() <= canvas.bottom()) == theBoards) return click(done);
    }
    ADD_FAILURE() << "no such Done";
  }
  QRect canvasRect() {
    const auto canvas = find(QStringLiteral("Board canvas"));
    return canvas ? canvas->rect : QRect();
  }
  QPoint inWindow(QPoint global) { return window().mapFromGlobal(global); }

  // The texts of the notes the database holds, on every board.
  QStringList storedNotes() {
    QStringList texts;
    auto items = container().read(databaseProvider)->getBoardItems({.allBoards = true});
    if (!items) return texts;
    for (const BoardItem& item : *items) {
      if (item.kind == QStringLiteral("note")) texts << item.content;
    }
    return texts;
  }
};

const EditEnding kEndings[] = {
    {"Escape", [](BoardJourney& j) { j.press(QKeySequence(Qt::Key_Escape)); }, true},
    {"ClickOnTheBoardBeside", [](BoardJourney& j) { j.clickAt(j.canvasCorner()); }, true},
    {"TheSelectionsDone", [](BoardJourney& j) { j.clickDone(false); }, true},
    {"TheBoardsDone", [](BoardJourney& j) { j.clickDone(true); }, false},
    {"OpeningATaskFromTheTimeline",
     [](BoardJourney& j) { j.click(QStringLiteral("Water the plants")); }, false},
};

// A note written on a task's board keeps its words however the writing ends; Esc is the
// field's first, so it ends the writing and leaves the board open.
TEST_P(BoardJourney, ANoteKeepsWhatWasTypedHoweverTheEditEnds) {
  capture(QStringLiteral("Water the plants 11am"));
  click(QStringLiteral("Visual board"));
  click(QStringLiteral("Note"));
  ASSERT_EQ(storedNotes(), QStringList({QString()}));
  clickAt(canvasMiddle());
  clickAt(canvasMiddle());
  type(QStringLiteral("Idea A"));

  GetParam().end(*this);
  EXPECT_EQ(storedNotes(), QStringList({QStringLiteral("Idea A")}));
  EXPECT_EQ(sees(QStringLiteral("Board canvas")), GetParam().boardStaysOpen);
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, BoardJourney, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

class BoardEditsJourney : public Journey {
 public:
  // The cards of the open board a screen reader finds under this name, in drawing order.
  std::vector<ScreenControl> cardsNamed(const QString& name) {
    std::vector<ScreenControl> cards;
    for (const ScreenControl& element : onScreen()) {
      if (element.role == QAccessible::ListItem && element.name == name) cards.push_back(element);
    }
    return cards;
  }
  QPoint inWindow(const QPoint& global) { return window().mapFromGlobal(global); }
  // The board pane's own "Done", not the toolbar's of the selected cards.
  void clickTheBoardsDone() {
    const std::vector<ScreenControl> tools = controlsIn(QStringLiteral("Toolbar"));
    for (const ScreenControl& element : onScreen()) {
      const bool tool = std::any_of(tools.begin(), tools.end(), [&](const ScreenControl& t) {
        return t.object == element.object;
      });
      if (!tool && element.role == QAccessible::PushButton && element.name == QStringLiteral("Done")) {
        return click(element);
      }
    }
    ADD_FAILURE() << "the board has no Done button";
  }
};

// Connect two notes of a task's board, move one and resize the other, undo twice and redo once,
// leave the board, capture a task and open the toolbar's view menu: the planner goes on (under a
// sanitizer too, see bench/README.md), and the board keeps exactly what the undo steps left.
TEST_F(BoardEditsJourney, EditsOnABoardThenUndoRedoAndLeavingItKeepThePlannerRunning) {
  capture(QStringLiteral("Water the plants 11am"));
  click(QStringLiteral("Visual board"));
  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Note"));
  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Note"));
  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Fit everything"));
  std::vector<ScreenControl> notes = cardsNamed(QStringLiteral("Note"));
  ASSERT_EQ(notes.size(), 2u);

  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Connect"));
  click(notes[0]);
  click(notes[1]);
  clickIn(QStringLiteral("Toolbar"), QStringLiteral("Select — move and resize"));
  auto& database = *container().read(databaseProvider);
  ASSERT_EQ(database.getBoardConnections()->size(), 1u);
  const auto itemsBefore = *database.getBoardItems({.allBoards = true});
  ASSERT_EQ(itemsBefore.size(), 2u);

  notes = cardsNamed(QStringLiteral("Note"));
  const QPoint first = inWindow(notes[0].rect.center());
  drag(first, first + QPoint(40, 30));
  notes = cardsNamed(QStringLiteral("Note"));
  const QPoint grip = inWindow(notes[1].rect.bottomRight() - QPoint(3, 3));
  drag(grip, grip + QPoint(30, 20));
  const auto itemsAfter = *database.getBoardItems({.allBoards = true});

  press(QKeySequence(Qt::CTRL | Qt::Key_Z));
  press(QKeySequence(Qt::CTRL | Qt::Key_Z));
  press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  clickTheBoardsDone();
  press(QKeySequence(Qt::Key_Escape));
  capture(QStringLiteral("Feed the cat 2pm"));
  press(QKeySequence(Qt::Key_Escape));
  click(QStringLiteral("Timeline view — switch view"));
  EXPECT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "the view menu did not open";
  press(QKeySequence(Qt::Key_Escape));

  // The move was redone, the resize stays undone; the notes and their string are all still there.
  const auto kept = *database.getBoardItems({.allBoards = true});
  ASSERT_EQ(kept.size(), 2u);
  for (const BoardItem& item : kept) {
    const BoardItem* moved = nullptr;
    const BoardItem* original = nullptr;
    for (const BoardItem& a : itemsAfter) {
      if (a.id == item.id) moved = &a;
    }
    for (const BoardItem& b : itemsBefore) {
      if (b.id == item.id) original = &b;
    }
    ASSERT_TRUE(moved && original);
    EXPECT_EQ(QPointF(item.x, item.y), QPointF(moved->x, moved->y));
    EXPECT_EQ(QSizeF(item.width, item.height), QSizeF(original->width, original->height));
  }
  EXPECT_EQ(database.getBoardConnections()->size(), 1u);
  EXPECT_TRUE(taskTitled(QStringLiteral("Feed the cat")));
}

}  // namespace
}  // namespace nolvex::testing
