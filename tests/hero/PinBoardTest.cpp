/*
 * Drives a real PinBoard against the fixture's container, so each check covers the whole loop
 * between a card and the pin store. Clicks and typing go in through the widgets, while MarkerStore
 * calls play the part of another writer. Changes show up on the other side only once events have
 * been drained, which is why nearly each step is followed by drainEvents(). The cases cover
 * adding, editing with focus, folding, eliding and scrolling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "widgets/hero/HeroIconButton.h"
#include "widgets/hero/PinBoard.h"

namespace nolvex {
namespace {

class PinBoards : public testing::AppFixture {
 protected:
  MarkerStore& markers() { return container().read(taskRepositoryProvider)->markers(); }
  // Drains first so that a pending edit can reach pinsProvider before it is read. The two
  // bracketed results keep a list that has not loaded apart from a pin that is no longer in it, so
  // a failed comparison tells which one happened.
  QString storedBody(const QString& id) {
    testing::drainEvents();
    const Pins* pins = container().read(pinsProvider).valueOrNull();
    if (!pins) return QStringLiteral("<loading>");
    for (const Pin& pin : *pins) {
      if (pin.id == id) return pin.body;
    }
    return QStringLiteral("<gone>");
  }
};

TEST_F(PinBoards, AddingShowsANewExpandedFocusedPinLast) {
  PinBoard board(container());
  board.show();
  // Qt reports hasFocus() as true only inside the active window, so the focus check below depends
  // on this.
  QApplication::setActiveWindow(&board);
  testing::drainEvents();
  EXPECT_EQ(board.addButton().text(), "Pin a note");
  EXPECT_TRUE(board.cardList().isEmpty());
  // One pin exists before the click, so the card at the back of the list can be told from the
  // older one.
  ASSERT_TRUE(markers().addPin(QStringLiteral("first")).ok());
  testing::drainEvents();
  board.addButton().click();
  testing::drainEvents();
  board.repaint();
  testing::drainEvents();
  EXPECT_EQ(board.addButton().text(), "Pin another");
  ASSERT_EQ(board.cardList().size(), 2);
  PinCard* fresh = board.cardList().back();
  EXPECT_EQ(fresh->width(), 168);
  EXPECT_FALSE(fresh->field().isHidden());
  EXPECT_EQ(fresh->field().placeholderText(), "Note to self…");
  EXPECT_TRUE(fresh->field().hasFocus());
  EXPECT_EQ(fresh->fold().toolTip(), "Roll up");
  EXPECT_EQ(fresh->remove().toolTip(), "Remove pin");
}

TEST_F(PinBoards, EditingFoldingAndAnotherWriter) {
  auto made = markers().addPin();
  ASSERT_TRUE(made.ok());
  const QString id = made.value().id;
  PinBoard board(container());
  board.show();
  QApplication::setActiveWindow(&board);
  testing::drainEvents();
  PinCard* card = board.cardList().front();
  card->field().setFocus();
  testing::drainEvents();
  card->field().insertPlainText("a");
  card->field().insertPlainText("b");
  EXPECT_EQ(storedBody(id), "ab");
  // Another writer while the card is being typed in: the typing stays.
  ASSERT_TRUE(markers().setPinText(id, QStringLiteral("elsewhere")).ok());
  testing::drainEvents();
  EXPECT_EQ(card->field().toPlainText(), "ab");
  // Losing focus is what lets the stored text replace the typed one: "ab" stays as long as the
  // field is focused, then gives way to "elsewhere".
  card->field().clearFocus();
  testing::drainEvents();
  EXPECT_EQ(card->field().toPlainText(), QStringLiteral("elsewhere"));

  // An empty body makes the rolled-up line fall back to its "Empty note" text.
  ASSERT_TRUE(markers().setPinText(id, QString()).ok());
  card->fold().click();
  testing::drainEvents();
  EXPECT_TRUE(card->field().isHidden());
  EXPECT_EQ(card->line().text(), "Empty note");
  EXPECT_EQ(card->fold().toolTip(), "Expand");
  card->remove().click();
  testing::drainEvents();
  EXPECT_TRUE(board.cardList().isEmpty());
  EXPECT_EQ(board.addButton().text(), "Pin a note");
}

TEST_F(PinBoards, ARolledUpPinCutsItsFirstLineAtTheRoomLeft) {
  auto added = markers().addPin(QStringLiteral("Wi-Fi code for guests staying the weekend\nsecond"));
  ASSERT_TRUE(added.ok());
  ASSERT_TRUE(markers().setPinCollapsed(added.value().id, true).ok());
  PinBoard board(container());
  board.show();
  testing::drainEvents();
  const QLabel& line = board.cardList().front()->line();
  EXPECT_TRUE(line.text().endsWith(QStringLiteral("…"))) << line.text().toStdString();
  EXPECT_TRUE(line.text().startsWith(QStringLiteral("Wi-Fi")));
  // Measured with the label's own font, so the check holds for whatever font the test machine has.
  EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.width());
}

TEST_F(PinBoards, ManyCardsScrollAboveTheButton) {
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(markers().addPin(QStringLiteral("note %1").arg(i)).ok());
  PinBoard board(container());
  board.resize(360, 300);
  board.show();
  testing::drainEvents();
  // With the board fixed at 300 high, the card area stays at 132 whatever the eight notes would
  // need, which leaves the button visible below it.
  EXPECT_EQ(board.cards().height(), 132);
  EXPECT_GT(board.addButton().y(), 132);
}

}  // namespace
}  // namespace nolvex
