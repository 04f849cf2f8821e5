/*
 * Tests global hotkeys in two settings. Without X11 the class must report itself unavailable and
 * refuse registration. With X11, fake key events travel through a real display server and must
 * reach the capture hook. One test starts a child process on a virtual display to run the display
 * test there, and each test looks at the platform name to skip itself in the wrong setting.
 */
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdlib>

#include "hotkeys/X11GlobalHotkeys.h"
#include "presence/FakePlatform.h"
#include "state/notifications/DesktopPresence.h"
#include "support/HelperProcesses.h"

namespace nolvex {
namespace {

using plugins::X11GlobalHotkeys;

// Null when Qt runs on a platform other than X11, so the caller has to check.
xcb_connection_t* appConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Looks the key up in the server's current layout and takes the first code that yields the symbol,
// or 0 if none does. The code array is allocated by the library, so it is freed here along with
// the symbol table.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
  const xcb_keycode_t code = codes ? codes[0] : 0;
  std::free(codes);
  xcb_key_symbols_free(symbols);
  return code;
}

// Presses the keys in order and lets them go in reverse, as a person would.
void pressChord(xcb_connection_t* connection, const QList<xcb_keysym_t>& keysyms) {
  for (xcb_keysym_t keysym : keysyms) {
    xcb_test_fake_input(connection, XCB_KEY_PRESS, keycodeOf(connection, keysym), XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
  }
  for (qsizetype i = keysyms.size() - 1; i >= 0; --i) {
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, keycodeOf(connection, keysyms[i]),
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  // Requests wait in a buffer on the client's side, so this flush makes sure the whole chord is
  // sent.
  xcb_flush(connection);
}

TEST(X11Hotkeys, UnavailableWithoutAnX11DisplayAndNeverCrashes) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "on X11";
  X11GlobalHotkeys hotkeys;
  EXPECT_FALSE(hotkeys.isAvailable());
  EXPECT_FALSE(hotkeys.registerHotkey(QKeySequence("Ctrl+Alt+N"), [] {}));
  hotkeys.unregisterAll();
}

// Runs inside a child process of the next test, on a virtual display.
TEST(X11HotkeysOnDisplay, CtrlAltNShowsTheWindowAndOpensQuickCapture) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11";
  auto hotkeys = std::make_shared<X11GlobalHotkeys>();
  ASSERT_TRUE(hotkeys->isAvailable());
  auto window = std::make_shared<testing::FakeWindow>();
  DesktopPresence presence(std::make_shared<TrayIcon::Unavailable>(), hotkeys, window);
  int captures = 0;
  presence.setCaptureHook([&] { ++captures; });
  presence.start();

  xcb_connection_t* connection = appConnection();
  ASSERT_TRUE(connection);
  pressChord(connection, {XK_Control_L, XK_Alt_L, XK_n});
  // With NumLock on too: the lock keys do not change the combination.
  pressChord(connection, {XK_Num_Lock});
  pressChord(connection, {XK_Control_L, XK_Alt_L, XK_n});
  pressChord(connection, {XK_Num_Lock});
  pressChord(connection, {XK_Control_L, XK_n});  // not the combination
  QElapsedTimer waited;
  waited.start();
  while (captures < 2 && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // The loop above stops at the second capture, so this extra wait leaves time for a wrong third
  // one, which the shorter chord could cause.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_EQ(captures, 2);
  EXPECT_EQ(window->steps.value(0), "show");

  // A combination another program holds cannot be taken.
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  // Waiting for the reply to the checked request makes sure the server has dealt with the other
  // connection's grab before the hotkeys ask for the same keys.
  xcb_request_check(other, xcb_grab_key_checked(
                               other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                               keycodeOf(other, XK_m), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  EXPECT_FALSE(hotkeys->registerHotkey(QKeySequence("Ctrl+Alt+M"), [] {}));
  xcb_disconnect(other);
  presence.dispose();
}

TEST(X11Hotkeys, PressedOnAVirtualDisplay) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "the child itself";
  const testing::DisplayRun run = testing::runOnVirtualDisplay("X11HotkeysOnDisplay.*");
  if (!run.ran) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_TRUE(run.passedOneTest()) << run.output.toStdString();
}

}  // namespace
}  // namespace nolvex
