/*
 * Checks the panel that turns through brief cards: its rotation, what a tap selects, when its text
 * fades, and the tile that puts two panels side by side. Blocks created in the repository become
 * cards once the events are drained. Rotation runs on held timers that the tests fire themselves,
 * and fades run on frames that the tests advance. Each panel is built after the timers have been
 * replaced, so its rotation timer is one of the held ones.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "core/motion/MotionCells.h"
#include "shell/HeldTimers.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/hero/DayBriefPanel.h"
#include "widgets/hero/HeroTileContent.h"

namespace nolvex {
namespace {

class DayBriefPanels : public testing::AppFixture {
 protected:
  DayBriefPanels() {
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
  }

  // Adds a half-hour block starting the given number of hours after the fixed test time. If the
  // creation fails, the test is marked as failed and an empty id comes back.
  QString later(int hoursFromNow) {
    const QDateTime now = testing::defaultTestNow();
    auto made = container().read(taskRepositoryProvider)->tasks().createBlock(
        now.addSecs(3600 * hoursFromNow), now.addSecs(3600 * hoursFromNow + 1800));
    EXPECT_TRUE(made.ok());
    testing::drainEvents();
    return made.ok() ? made.value().id : QString();
  }

  // Fires the panel's rotation timer (the oldest 7-s one held).
  void rotate() {
    for (const auto& entry : timers->live()) {
      if (entry->delay != std::chrono::milliseconds(7000)) continue;
      auto fire = entry->fire;
      // The timer is marked as spent before its callback runs, because the panel holds a new one
      // for the next turn and the next rotate() must find that one. The callback is copied out
      // first, and the loop ends right after it, since firing may change the held timers.
      entry->live = false;
      fire();
      return;
    }
    ADD_FAILURE() << "no rotation timer held";
  }

  void tap(QWidget& widget) {
    const QPointF at(20, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
  }

  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
};

TEST_F(DayBriefPanels, RotatesEverySevenSecondsWithinTheCards) {
  const QString first = later(1);
  later(2);
  DayBriefPanel panel(container(), BriefSlot::ahead);
  panel.resize(275, panel.height());
  panel.show();
  ASSERT_EQ(panel.cardCount(), 3);
  std::vector<int> shown{panel.shownIndex()};
  for (int i = 0; i < 3; ++i) {
    rotate();
    shown.push_back(panel.shownIndex());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
  // Two more turns go from card 0 to card 2, the last one. Deleting a block then leaves cards 0
  // and 1, so the shown index would point past the end if the panel did not correct it. Which of
  // the two it shows is left open.
  rotate();
  rotate();
  ASSERT_EQ(panel.shownIndex(), 2);
  ASSERT_TRUE(container().read(taskRepositoryProvider)->trash().deleteBlock(first).ok());
  testing::drainEvents();
  ASSERT_EQ(panel.cardCount(), 2);
  EXPECT_GE(panel.shownIndex(), 0);
  EXPECT_LT(panel.shownIndex(), 2);
}

TEST_F(DayBriefPanels, TapsSelectOnlyTheCardsTask) {
  const QString id = later(1);
  DayBriefPanel panel(container(), BriefSlot::ahead);
  panel.resize(275, panel.height());
  panel.show();
  // A selection unrelated to the cards makes it visible whether a tap changed anything.
  container().read(selectionProvider).selectOnly(QStringLiteral("other"));
  ASSERT_EQ(panel.shownCard()->heading, "UP NEXT");
  tap(panel);
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{id});

  rotate();
  ASSERT_EQ(panel.shownCard()->heading, "LEFT TODAY");
  container().read(selectionProvider).selectOnly(QStringLiteral("other"));
  // This card stands for no single task, so the tap must leave the selection alone.
  tap(panel);
  EXPECT_EQ(container().read(selectionProvider).state().ids(),
            QStringList{QStringLiteral("other")});
}

TEST_F(DayBriefPanels, OnlyNewTextCrossFades) {
  // Switched on before the panel is built; the first text still appears without a fade.
  container().set(motionEnabledProvider, true);
  later(1);
  DayBriefPanel panel(container(), BriefSlot::ahead);
  panel.resize(275, panel.height());
  panel.show();
  EXPECT_FALSE(panel.fading());
  rotate();
  EXPECT_TRUE(panel.fading());
  // Frames are moved by hand, and 500 ms is enough for the fade to end.
  frames().advance(std::chrono::milliseconds(500));
  EXPECT_FALSE(panel.fading());
  // A recomputation that leaves the shown card's text as it was does not animate again.
  later(30);
  // The added block starts 30 hours on, so it falls on a later day, and the card shown keeps its
  // text.
  EXPECT_FALSE(panel.fading());
}

TEST_F(DayBriefPanels, NowNextPutsBothSetsSideBySide) {
  later(1);
  FullTile full(container(), HeroTile::nowNext);
  auto* tile = dynamic_cast<NowNextTile*>(full.content());
  ASSERT_NE(tile, nullptr);
  tile->show();
  testing::drainEvents();
  // Two 275-px panels and a 10-px gap make 560.
  EXPECT_EQ(tile->width(), 560);
  // QRect::right() is x + width - 1, so one more is taken off to get the true gap.
  EXPECT_EQ(tile->aheadPanel().x() - tile->nowPanel().geometry().right() - 1, 10);
  EXPECT_EQ(tile->nowPanel().height(), tile->aheadPanel().height());
  EXPECT_EQ(tile->height(), tile->aheadPanel().height());
  EXPECT_EQ(briefAccent("NOW"), 0xFF8BE28Bu);
  EXPECT_EQ(briefAccent("UP NEXT"), 0xFF9BC4FFu);
  EXPECT_EQ(briefAccent("THEN"), 0xB3FFFFFFu);
}

}  // namespace
}  // namespace nolvex
