/*
 * Checks the cards that show alerts in the bottom-right corner of a window. Alerts enter through
 * the notification service, the overlay shows the newest three, and a card's buttons act back on
 * the service or the task selection. Two kinds of time are involved: card life and snoozes follow
 * the fixture's clock, which moves only through advance, while cards slide in over real time.
 * Tests therefore call settle after a change, before they read cards or positions.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "presence/FakePlatform.h"
#include "state/notifications/NotificationService.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ActionChip.h"
#include "widgets/common/AlertCard.h"
#include "widgets/common/AlertOverlay.h"

namespace nolvex {
namespace {

using namespace std::chrono_literals;

class AlertOverlayTest : public testing::PresenceFixture {
 protected:
  AlertOverlayTest() {
    host_.resize(1000, 700);
    // The overlay lives inside host_ as a child widget, so host_ deletes it and no test has to.
    overlay_ = new AlertOverlay(container(), &host_);
    host_.show();
  }

  NotificationService& service() { return container().read(notificationServiceProvider); }

  // The title doubles as the alert's id, so a test can dismiss the alert titled "four" by that
  // same word.
  void raise(const QString& title, std::optional<QString> blockId = std::nullopt,
             std::optional<QRgb> color = std::nullopt) {
    service().showAlert(
        {title, title, QStringLiteral("Body"), clock().now(), AlertKind::general, color, blockId});
  }

  // Lets the cards finish sliding in (a real-time animation) and deleted cards go.
  void settle() {
    QElapsedTimer waited;
    waited.start();
    // With no cards left nothing counts as moving, so settle also works after the last one is
    // dismissed.
    auto moving = [&] {
      for (AlertCard* card : overlay_->cards()) {
        if (card->appearance() < 1.0) return true;
      }
      return false;
    };
    // The three-second limit keeps a stuck animation from hanging the run; the checks that follow
    // then see the unfinished state.
    while (moving() && waited.elapsed() < 3000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    testing::drainEvents();
  }

  QStringList shownTitles() {
    QStringList out;
    for (AlertCard* card : overlay_->cards()) out << card->alert().title;
    return out;
  }

  // Returns null when the card has no chip with that label, which is how the tests check that
  // "Open" is absent.
  ActionChip* chip(AlertCard* card, const QString& label) {
    for (auto* c : card->findChildren<ActionChip*>()) {
      if (c->text() == label) return c;
    }
    return nullptr;
  }

  QWidget host_;
  AlertOverlay* overlay_;
};

TEST_F(AlertOverlayTest, ThreeNewestCardsInTheBottomRightCorner) {
  EXPECT_FALSE(overlay_->isVisible());
  for (const char* title : {"one", "two", "three", "four"}) raise(title);
  settle();
  EXPECT_EQ(service().alerts().size(), 4);
  // The limit of three applies to the cards only: the service still holds all four alerts, with
  // the newest at the bottom.
  EXPECT_EQ(shownTitles(), (QStringList{"two", "three", "four"}));
  const auto cards = overlay_->cards();
  QList<QRect> boxes;
  // Cards report positions relative to their parent, so they are mapped to the host before being
  // measured against its edges.
  for (AlertCard* card : cards) boxes << QRect(card->mapTo(&host_, QPoint()), card->size());
  for (const QRect& box : boxes) {
    EXPECT_EQ(box.width(), 320);
    EXPECT_EQ(host_.width() - (box.x() + box.width()), 18);
  }
  EXPECT_EQ(host_.height() - (boxes[2].y() + boxes[2].height()), 18);
  // QRect::bottom() is the last row inside the box, hence the extra 1: a bottom of 99 and a top of
  // 110 leave a gap of 10.
  EXPECT_EQ(boxes[1].top() - boxes[0].bottom() - 1, 10);
  EXPECT_EQ(boxes[2].top() - boxes[1].bottom() - 1, 10);

  // The oldest comes back once a newer one goes.
  service().dismissAlert("four");
  settle();
  EXPECT_EQ(shownTitles(), (QStringList{"one", "two", "three"}));

  host_.resize(800, 600);
  const QRect moved(overlay_->cards().last()->mapTo(&host_, QPoint()), cards.last()->size());
  EXPECT_EQ(800 - moved.right() - 1, 18);
}

TEST_F(AlertOverlayTest, CardShowsKindTitleBodyAndTime) {
  service().showAlert({"a", "Standup", "Marker at 10:15", clock().now(), AlertKind::marker,
                       std::nullopt, std::nullopt});
  settle();
  AlertCard* card = overlay_->cards().first();
  EXPECT_EQ(card->findChild<QLabel*>("AlertKindBadge")->text(), "flag");
  EXPECT_EQ(card->findChild<QLabel*>("AlertTitle")->text(), "Standup");
  // The time after the dot is the alert's own, added by the card; the fixture's clock stands at
  // 10:15 here.
  EXPECT_EQ(card->findChild<QLabel*>("AlertBody")->text(), "Marker at 10:15 · 10:15");
  // No task: no "Open", the snooze chips always; the theme's accent as colour.
  EXPECT_FALSE(chip(card, "Open"));
  EXPECT_TRUE(chip(card, "5 min"));
  EXPECT_TRUE(chip(card, "15 min"));
  EXPECT_EQ(card->cardColor(), container().read(themeColorsProvider).state().accent);
}

TEST_F(AlertOverlayTest, ChipsWrapInsideTheCardInsteadOfBeingCut) {
  raise("Task", QStringLiteral("block-1"));
  settle();
  AlertCard* card = overlay_->cards().first();
  for (const char* label : {"Open", "5 min", "15 min"}) {
    ActionChip* found = chip(card, label);
    ASSERT_TRUE(found) << label;
    EXPECT_TRUE(card->rect().contains(QRect(found->mapTo(card, QPoint()), found->size()))) << label;
    // Being inside the card is not enough, since a chip squeezed below its size hint would fit but
    // cut its label.
    EXPECT_GE(found->width(), found->sizeHint().width()) << label;
  }
}

TEST_F(AlertOverlayTest, LongTitlesAreCutAfterTwoLines) {
  raise(QString("word ").repeated(60));
  settle();
  const QString shown = overlay_->cards().first()->findChild<QLabel*>("AlertTitle")->text();
  // One line break means two lines. The label's text itself is shortened and ends in an ellipsis,
  // so the cut can be read without looking at pixels.
  EXPECT_EQ(shown.count('\n'), 1);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

TEST_F(AlertOverlayTest, CardLivesFourteenSecondsAndHoverPausesIt) {
  raise("a");
  raise("b");
  settle();
  AlertCard* first = overlay_->cards().first();
  // The pointer is simulated by sending the enter event straight to the card, before the fixture's
  // clock has moved at all.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(first, &enter);
  advance(13999ms);
  EXPECT_EQ(shownTitles(), (QStringList{"a", "b"}));
  // Completes 14 seconds. "b" was not hovered and goes, while "a" stays.
  advance(1ms);
  settle();
  EXPECT_EQ(shownTitles(), QStringList{"a"});

  advance(60s);
  EXPECT_EQ(service().alerts().size(), 1);
  // Hovering stops the count rather than only delaying removal: after 74 seconds none of its life
  // is used.
  EXPECT_NEAR(first->lifeUsed(), 0.0, 1e-9);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(first, &leave);
  advance(7s);
  // Seven of fourteen seconds, counted from the moment the pointer left.
  EXPECT_NEAR(first->lifeUsed(), 0.5, 1e-9);
  advance(7s);
  settle();
  EXPECT_TRUE(service().alerts().isEmpty());
  EXPECT_FALSE(overlay_->isVisible());
}

TEST_F(AlertOverlayTest, FiveMinuteSnoozeReturnsWithAFullLife) {
  raise("a");
  settle();
  // Uses up part of the card's life, so that the zero checked at the end proves the life starts
  // afresh and is not resumed.
  advance(4s);
  AlertCard* card = overlay_->cards().first();
  chip(card, "5 min")->click();
  settle();
  EXPECT_TRUE(service().alerts().isEmpty());
  // One second short of the five minutes, so the alert must still be away.
  advance(299s);
  EXPECT_TRUE(service().alerts().isEmpty());
  advance(1s);
  settle();
  ASSERT_EQ(overlay_->cards().size(), 1);
  AlertCard* back = overlay_->cards().first();
  // The alert returns under a new id with the old title, so code holding the old id will not find
  // it.
  EXPECT_NE(back->alert().id, "a");
  EXPECT_EQ(back->alert().title, "a");
  EXPECT_EQ(back->lifeUsed(), 0.0);
  // The time shown is that of the return: 10:15 plus 4 and 300 seconds falls in 10:20.
  EXPECT_TRUE(back->findChild<QLabel*>("AlertBody")->text().endsWith("10:20"));
}

TEST_F(AlertOverlayTest, OpenSelectsOnlyTheTaskAndDismisses) {
  // Gives "Open" an earlier selection to replace; if it only added the task, x and y would still
  // be selected.
  container().read(selectionProvider).selectMany({"x", "y"});
  raise("task alert", QStringLiteral("task-7"), 0xFFCC3300u);
  settle();
  AlertCard* card = overlay_->cards().first();
  // A colour given with the alert takes precedence over the theme's accent.
  EXPECT_EQ(card->cardColor(), 0xFFCC3300u);
  chip(card, "Open")->click();
  settle();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{"task-7"});
  EXPECT_TRUE(service().alerts().isEmpty());
}

TEST_F(AlertOverlayTest, CloseButtonDismisses) {
  raise("a");
  settle();
  overlay_->cards().first()->findChild<QToolButton*>("AlertClose")->click();
  settle();
  EXPECT_TRUE(service().alerts().isEmpty());
  EXPECT_TRUE(overlay_->cards().isEmpty());
}

TEST_F(AlertOverlayTest, LifeBarShrinksAlongTheBottomEdge) {
  raise("a", std::nullopt, 0xFF0000FFu);
  settle();
  AlertCard* card = overlay_->cards().first();
  advance(7s);
  const QImage image = card->grab().toImage();
  const int y = image.height() - 2;
  // The samples sit at a quarter and three quarters of the width, well away from the bar's end at
  // the middle, so slight rounding cannot change the outcome.
  const QColor early = image.pixelColor(card->width() / 4, y);
  const QColor late = image.pixelColor(card->width() * 3 / 4, y);
  // Half the life is gone: the blue bar covers the left half only.
  EXPECT_GT(early.blue() - early.red(), late.blue() - late.red() + 80);
}

}  // namespace
}  // namespace nolvex
