/*
 * Checks the root view's dealings with the desktop through fake tray, hotkey and window objects:
 * what it registers at start, what it gives back at the end, and where alert cards sit. The
 * fixture shows the view and drains events before each test body, since presence begins only after
 * the first frame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "presence/FakePlatform.h"
#include "presence/HoldingField.h"
#include "screens/TarpinApp.h"
#include "state/notifications/NotificationService.h"
#include "state/shell/ShellRequests.h"
#include "widgets/common/AlertCard.h"
#include "widgets/common/AlertOverlay.h"

namespace nolvex {
namespace {

using testing::HoldingField;

class RootViewPresenceTest : public testing::PresenceFixture {
 protected:
  RootViewPresenceTest() : root_(std::make_unique<TarpinApp>(container())) {
    root_->resize(1200, 800);
    root_->show();
    testing::drainEvents();
  }

  std::unique_ptr<TarpinApp> root_;
};

TEST_F(RootViewPresenceTest, PresenceStartsAfterTheFirstFrameAndEndsWithTheView) {
  EXPECT_EQ(tray->toolTip, QStringLiteral("Nolvex"));
  ASSERT_EQ(tray->menu.size(), 4);
  ASSERT_EQ(hotkeys->registered.size(), 1u);

  int captures = 0;
  QObject::connect(&container().read(shellRequestsProvider), &ShellRequests::quickCaptureRequested, [&] {
    // Checked inside the handler, because the window must already be shown and focused when the
    // capture is asked for.
    EXPECT_EQ(window->steps, (QStringList{"show", "focus"}));
    ++captures;
  });
  // The second member of the registered pair is the callback, so this stands in for a key press.
  hotkeys->registered[0].second();
  EXPECT_EQ(captures, 1);

  root_.reset();
  // Drained so that work put off to the event loop is done before the checks.
  testing::drainEvents();
  EXPECT_EQ(tray->destroyed, 1);
  EXPECT_TRUE(hotkeys->registered.empty());
}

TEST_F(RootViewPresenceTest, QuitWritesPendingTypingBeforeTheWindowGoes) {
  auto* field = new HoldingField(window->steps, root_.get());
  field->show();
  QApplication::setActiveWindow(root_.get());
  field->setFocus();
  testing::drainEvents();
  ASSERT_TRUE(field->hasFocus());
  tray->onMenuItem(QStringLiteral("quit"));
  EXPECT_EQ(window->steps, (QStringList{"written", "destroy"}));
}

TEST_F(RootViewPresenceTest, AlertCardsSitInTheBottomRightCornerNewestAtTheBottom) {
  auto& service = container().read(notificationServiceProvider);
  service.showAlert({QStringLiteral("a"), QStringLiteral("First"), QStringLiteral("Body"),
                     clock().now(), AlertKind::general, std::nullopt, std::nullopt});
  service.showAlert({QStringLiteral("b"), QStringLiteral("Second"), QStringLiteral("Body"),
                     clock().now(), AlertKind::general, std::nullopt, std::nullopt});
  const QList<AlertCard*> cards = root_->alerts().cards();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(cards[1]->alert().title, QStringLiteral("Second"));
  const QRect newest(cards[1]->mapTo(root_.get(), QPoint()), cards[1]->size());
  const QRect older(cards[0]->mapTo(root_.get(), QPoint()), cards[0]->size());
  EXPECT_EQ(newest.width(), 320);
  // QRect's bottom is its last row, not the one after, hence the 1: with the view 800 high, a card
  // ending at row 781 leaves 800 - 781 - 1 = 18.
  EXPECT_EQ(root_->height() - newest.bottom() - 1, 18);
  EXPECT_EQ(newest.top() - older.bottom() - 1, 10);
}

}  // namespace
}  // namespace nolvex
