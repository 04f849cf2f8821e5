#include <gtest/gtest.h>

#include <QWidget>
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
  using Journey::click;
  using Journey::clickAt;
  using Journey::press;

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
  press(QKeySequence(Qt::CTRL | Qt::Key_N));
  type(QStringLiteral("Water the plants 11am"));
  press(QKeySequence(Qt::Key_Return));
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

}  // namespace
}  // namespace nolvex::testing
