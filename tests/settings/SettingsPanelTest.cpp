// The settings panel: its cards and footer, Esc, the notifications card and the local tool
// server's block.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "core/cells/Container.h"
#include "state/notifications/NotificationService.h"
#include "state/settings/AppStatsCells.h"
#include "state/settings/LocalToolServer.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/TourCells.h"
#include "support/AppFixture.h"
#include "support/RecordingClipboard.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/settings/IntegrationsSection.h"
#include "widgets/settings/NotificationsCard.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsPanel.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

// A tool server that switches and renews keys in memory.
class FakeToolServer final : public LocalToolServer {
 public:
  FakeToolServer() : LocalToolServer(kMcpStopped) {}
  Status enable() override {
    // Publishes whatever token_ holds at the moment, so calling enable() again after a renewal
    // hands out the new key at the same address.
    setState({true, QStringLiteral("http://127.0.0.1:47815/mcp"), token_});
    return Status::success();
  }
  Status disable() override {
    // token_ is left alone, so switching off and on again brings back the same key.
    setState(kMcpStopped);
    return Status::success();
  }
  // A running server is enabled again to publish the new key; a stopped one stays stopped and
  // shows it at the next enable(). Each renewal gives the same 64 b's, so only the first one
  // changes the key.
  Status regenerateToken() override {
    token_ = QString(64, QLatin1Char('b'));
    if (state().running) enable();
    return Status::success();
  }

 private:
  // One repeated letter per key lets a test tell the old key (a) from the renewed one (b) at a
  // glance.
  QString token_ = QString(64, QLatin1Char('a'));
};

class SettingsPanelTest : public AppFixture {
 protected:
  // The overrides are in place before a test builds a panel, so its sections find the fake server
  // and the recording clipboard. The cast gives the provider the base pointer type it holds.
  SettingsPanelTest() {
    container().overrideWith(localToolServerProvider, static_cast<LocalToolServer*>(&server_));
    clipboard_ = testing::installRecordingClipboard(container());
    window_.resize(900, 700);
  }

  // Sets the open flag and builds the panel by hand, as no shell is there to react to the flag. A
  // second call doesn't remove the first panel; delete panel_ before opening again.
  SettingsPanel& open() {
    container().set(settingsOpenProvider, true);
    panel_ = new SettingsPanel(container(), &window_);
    panel_->setGeometry(0, 0, 900, 700);
    window_.show();
    drainEvents();
    return *panel_;
  }

  // Goes to the focused widget, as a real key press would, and to the panel when nothing has
  // focus. Qt passes a key the target ignores up to its parents, which is how Esc can reach the
  // panel from a child. Call open() first, since panel_ is null until then.
  void pressEscape(bool repeat = false) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : panel_;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(target, &down);
  }

  QString snack() { return windowSnackBar(container(), &window_).message(); }

  // Declared before window_, so it is destroyed after the window and outlives the panel that uses
  // it.
  FakeToolServer server_;
  std::shared_ptr<testing::RecordingClipboard> clipboard_;
  QWidget window_;
  SettingsPanel* panel_ = nullptr;
};

TEST_F(SettingsPanelTest, ShowsTheSixCardsInOrderAndTheFooter) {
  SettingsPanel& panel = open();
  EXPECT_EQ(panel.captions(),
            (QStringList{"ACCOUNT", "APPEARANCE", "FOCUS & SOUND", "NOTIFICATIONS",
                         "INTEGRATIONS (MCP & API)", "LOCAL DATA"}));
  // The panel is 900 wide here, so the cards have to stop at 560 instead of filling it.
  for (auto* card : panel.findChildren<SettingsSectionCard*>()) {
    EXPECT_LE(card->width(), 560) << card->caption().toStdString();
  }
  EXPECT_EQ(panel.tourButton().text(), "Take the tour");
  EXPECT_EQ(panel.shortcutsButton().text(), "Shortcuts (F1)");
  const auto* close = panel.findChild<QToolButton*>(QStringLiteral("settingsClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->toolTip(), "Close (Esc)");
}

TEST_F(SettingsPanelTest, EscClosesOnceButNotFromATextField) {
  open();
  // Lives on the stack although the panel is its parent. It is destroyed first and then detaches
  // itself, so the panel doesn't delete it a second time.
  QLineEdit field(panel_);
  field.show();
  field.setFocus();
  drainEvents();
  ASSERT_EQ(QApplication::focusWidget(), &field);
  pressEscape();
  EXPECT_TRUE(container().read(settingsOpenProvider)) << "Esc stays with the field";

  // Without focus in the field, the following presses no longer start in a text input.
  field.clearFocus();
  pressEscape(true);
  EXPECT_TRUE(container().read(settingsOpenProvider)) << "a repeat is not a press";
  pressEscape();
  EXPECT_FALSE(container().read(settingsOpenProvider));
}

TEST_F(SettingsPanelTest, TheTourClosesThePanelFirstAndShortcutsLeaveItOpen) {
  SettingsPanel& panel = open();
  const int before = container().read(proTourRequestProvider);
  bool closedBeforeRequest = false;
  // The callback runs when the request changes and notes whether the panel was already closed by
  // then, which a check after the click couldn't tell. The subscription is held in watch so that
  // it lasts through the clicks.
  auto watch = container().subscribe(proTourRequestProvider, [&](int) {
    closedBeforeRequest = !container().read(settingsOpenProvider);
  });
  panel.tourButton().click();
  EXPECT_TRUE(closedBeforeRequest);
  EXPECT_EQ(container().read(proTourRequestProvider), before + 1);
  // The panel is already closed now, yet the click must still count up: the request is a counter,
  // so asking twice gives before + 2.
  panel.tourButton().click();
  EXPECT_EQ(container().read(proTourRequestProvider), before + 2);

  // The tour button cleared the flag, so it is set again to see that the shortcuts button leaves
  // it alone.
  container().set(settingsOpenProvider, true);
  panel.shortcutsButton().click();
  drainEvents();
  EXPECT_NE(window_.findChild<PaletteOverlay*>(), nullptr);
  EXPECT_TRUE(container().read(settingsOpenProvider));
  pressEscape();
  EXPECT_TRUE(container().read(settingsOpenProvider)) << "Esc closes the sheet over it first";
}

TEST_F(SettingsPanelTest, AReopenedPanelStartsAtTheTop) {
  open().entries().verticalScrollBar()->setValue(200);
  // The old panel has to go before open() puts a new one in panel_. The scroll position of 200
  // must not survive in shared state.
  delete panel_;
  SettingsPanel& again = open();
  EXPECT_EQ(again.entries().verticalScrollBar()->value(), 0);
}

TEST_F(SettingsPanelTest, RemindersAreTickedUntilLoadedThenFollowTheStoredSwitch) {
  // A row that never arrives.
  container().overrideFactory(appStatsProvider, [](Ref&, Emitter<std::optional<AppStat>>) {});
  // The overridden factory emits nothing, so the card stays in its loading state, where the switch
  // must already read as on.
  NotificationsCard card(container());
  EXPECT_TRUE(card.reminders().ticked());
}

TEST_F(SettingsPanelTest, RemindersTapStoresTheOppositeAndTheTestAlwaysSends) {
  NotificationsCard card(container());
  drainEvents();
  ASSERT_TRUE(card.reminders().ticked());
  card.reminders().click();
  drainEvents();
  EXPECT_FALSE(card.reminders().ticked());
  // Reminders are off at this point, so the alert shows that the test button doesn't depend on the
  // switch.
  card.sendTest().click();
  const auto& alerts = container().read(notificationServiceProvider).alerts();
  ASSERT_FALSE(alerts.isEmpty());
  EXPECT_EQ(alerts.last().title, "Nolvex notifications are on");
  card.reminders().click();
  drainEvents();
  EXPECT_TRUE(card.reminders().ticked());
}

TEST_F(SettingsPanelTest, TheToolServerBlockShowsItsRowsOnlyWhileServing) {
  open();
  McpSection& mcp = panel_->findChild<IntegrationsSection*>()->mcp();
  EXPECT_FALSE(mcp.enableRow().ticked());
  EXPECT_EQ(mcp.addressRow(), nullptr);
  EXPECT_EQ(mcp.copyJsonButton(), nullptr);

  mcp.enableRow().click();
  // No drain follows the click: the section has to rebuild its rows within it. The rows are asked
  // for afresh each time, since they come and go with the server's state.
  ASSERT_NE(mcp.keyRow(), nullptr);
  EXPECT_TRUE(mcp.enableRow().ticked());
  EXPECT_EQ(mcp.addressRow()->shownValue(), "http://127.0.0.1:47815/mcp");
  // 24 bullets stand in for a key of 64 characters, so the mask doesn't give away the length.
  EXPECT_EQ(mcp.keyRow()->shownValue(), QString(24, QChar(0x2022)));
  EXPECT_EQ(mcp.keyRow()->revealButton()->toolTip(), "Show");
  // Copying while the key is hidden must give the real key, not the bullets.
  mcp.keyRow()->copyButton().click();
  EXPECT_EQ(clipboard_->texts.last(), QString(64, QLatin1Char('a')));
  EXPECT_EQ(snack(), "Key copied");
  mcp.keyRow()->revealButton()->click();
  EXPECT_EQ(mcp.keyRow()->shownValue(), QString(64, QLatin1Char('a')));
  EXPECT_EQ(mcp.keyRow()->revealButton()->toolTip(), "Hide");
  mcp.keyRow()->copyButton().click();
  EXPECT_EQ(clipboard_->texts.last(), QString(64, QLatin1Char('a')));

  mcp.enableRow().click();
  EXPECT_EQ(mcp.addressRow(), nullptr);
  EXPECT_EQ(mcp.newKeyButton(), nullptr);
}

TEST_F(SettingsPanelTest, CopyMcpJsonGivesTheTenLinesAndANewKeyChangesThem) {
  open();
  McpSection& mcp = panel_->findChild<IntegrationsSection*>()->mcp();
  mcp.enableRow().click();
  mcp.copyJsonButton()->click();
  // Ten lines with no line break at the end; %1 takes the key, so one text serves both the old and
  // the renewed one.
  const QString expected = QStringLiteral(
      "{\n"
      "  \"mcpServers\": {\n"
      "    \"nolvex\": {\n"
      "      \"url\": \"http://127.0.0.1:47815/mcp\",\n"
      "      \"headers\": {\n"
      "        \"Authorization\": \"Bearer %1\"\n"
      "      }\n"
      "    }\n"
      "  }\n"
      "}");
  EXPECT_EQ(clipboard_->texts.last(), expected.arg(QString(64, QLatin1Char('a'))));
  EXPECT_EQ(snack(), "MCP config copied — paste into Claude, Cursor, or any MCP client.");
  EXPECT_LE(windowSnackBar(container(), &window_).remainingMs(), 3000);

  // The server is running, so the fake publishes the new key at once. The JSON must be put
  // together from the current state at each copy, not kept from the first.
  mcp.newKeyButton()->click();
  EXPECT_EQ(mcp.keyRow()->shownValue(), QString(24, QChar(0x2022))) << "a new key starts hidden";
  mcp.copyJsonButton()->click();
  EXPECT_EQ(clipboard_->texts.last(), expected.arg(QString(64, QLatin1Char('b'))));
}

}  // namespace
}  // namespace nolvex
