/*
 * Drives DesktopPresence through fakes of the tray, the hotkeys and the window. Each test sets
 * what is available and which hooks are installed, calls start(), and then plays the user by
 * calling the handlers that the fakes were given. The results are read back from what the fakes
 * recorded, such as the window's steps or the number of registered hotkeys.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <stdexcept>

#include "presence/FakePlatform.h"
#include "state/notifications/DesktopPresence.h"

namespace nolvex {
namespace {

class DesktopPresenceTest : public testing::PresenceFixture {
 protected:
  DesktopPresence& presence() { return *container().read(desktopPresenceProvider); }
};

TEST_F(DesktopPresenceTest, StartSetsUpTrayAndHotkeyOnce) {
  presence().start();
  // FakeHotkeys appends each registration, so a second start that repeated the work would leave
  // two entries instead of one.
  presence().start();
  EXPECT_EQ(tray->toolTip, "Nolvex");
  QStringList menu;
  // An item with an empty id is a separator and is written as "---" so that its place in the menu
  // is checked too.
  for (const auto& item : tray->menu)
    menu << (item.id.isEmpty() ? "---" : item.id + "=" + item.label);
  EXPECT_EQ(menu, (QStringList{"capture=Add a task  (Ctrl+Alt+N)", "---", "show=Open Nolvex",
                               "quit=Quit"}));
  // The icon is one of the application's resources.
  EXPECT_TRUE(tray->iconPath.startsWith(":/"));
  EXPECT_TRUE(QFile::exists(tray->iconPath));
  EXPECT_FALSE(QIcon(tray->iconPath).isNull());
  ASSERT_EQ(hotkeys->registered.size(), 1u);
  EXPECT_EQ(hotkeys->registered[0].first, QKeySequence(QStringLiteral("Ctrl+Alt+N")));
}

TEST_F(DesktopPresenceTest, HotkeyWorksWithoutATrayAndTheTrayWithoutAHotkey) {
  tray->available = false;
  int captures = 0;
  presence().setCaptureHook([&] { ++captures; });
  presence().start();
  EXPECT_TRUE(tray->menu.isEmpty());
  ASSERT_EQ(hotkeys->registered.size(), 1u);
  // Calls the stored callback, as a key press would.
  hotkeys->registered[0].second();
  EXPECT_EQ(window->steps, (QStringList{"show", "focus"}));
  EXPECT_EQ(captures, 1);
  // Disposing makes the same object ready for another start; without it the second start() would
  // do nothing, as the first test shows.
  presence().dispose();

  tray->available = true;
  hotkeys->available = false;
  presence().start();
  EXPECT_EQ(tray->menu.size(), 4);
}

TEST_F(DesktopPresenceTest, CaptureFromTheMenuShowsTheWindowFirst) {
  QStringList order;
  window->minimized = true;
  // The steps are copied at the moment the hook runs, so a window step that came after the capture
  // would be absent from the list.
  presence().setCaptureHook([&] { order << window->steps << "capture"; });
  presence().start();
  tray->onMenuItem("capture");
  EXPECT_EQ(order, (QStringList{"restore", "show", "focus", "capture"}));
}

TEST_F(DesktopPresenceTest, ShowHookReplacesThePlainWindowSteps) {
  int shows = 0;
  presence().setShowHook([&] { ++shows; });
  presence().start();
  tray->onMenuItem("show");
  tray->onClick();
  tray->onMenuItem("unknown");
  // One call from the menu and one from the click on the icon; the unknown id adds none.
  EXPECT_EQ(shows, 2);
  EXPECT_TRUE(window->steps.isEmpty());
}

TEST_F(DesktopPresenceTest, QuitFlushesThenDestroysTheWindowEvenWhenTheStepFails) {
  QStringList order;
  presence().setQuitHook([&] {
    order << "flush";
    // The exception leaves the hook after the flush is noted, and it must not keep the window from
    // being destroyed or escape from the menu handler.
    throw std::runtime_error("disk full");
  });
  presence().start();
  tray->onMenuItem("quit");
  order << window->steps;
  EXPECT_EQ(order, (QStringList{"flush", "destroy"}));
}

TEST_F(DesktopPresenceTest, DisposeOnlyAfterStart) {
  presence().dispose();
  EXPECT_EQ(tray->destroyed, 0);
  EXPECT_EQ(hotkeys->unregistered, 0);
  presence().start();
  presence().dispose();
  EXPECT_EQ(tray->destroyed, 1);
  EXPECT_EQ(hotkeys->unregistered, 1);
  // FakeTray::destroy only counts, so the handler is empty only because dispose() replaced it
  // through setHandlers.
  EXPECT_FALSE(tray->onMenuItem);
}

}  // namespace
}  // namespace nolvex
