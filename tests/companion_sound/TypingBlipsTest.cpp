/*
 * Sends key events to real widgets and counts the blips they cause. GlobalTypingBlips listens
 * beside the text fields, so each test looks at two things: whether a blip was played, and whether
 * the key still did its work in the field. The last test runs the whole application window
 * instead, with quick capture and an alert sharing one blip player.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "companion_sound/CompanionSoundFixture.h"
#include "core/cells/Container.h"
#include "screens/TarpinApp.h"
#include "state/companion/CompanionSfx.h"
#include "state/notifications/NotificationService.h"
#include "state/shell/ShellRequests.h"
#include "widgets/companion/GlobalTypingBlips.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/QuickCapture.h"

namespace nolvex {
namespace {

using testing::CompanionSoundFixture;
using testing::drainEvents;

class TypingBlips : public CompanionSoundFixture {
 protected:
  TypingBlips() {
    auto* layout = new QVBoxLayout(&window);
    edit = new QLineEdit(&window);
    // A widget that takes the focus but no text, as the counterpart to the field.
    button = new QPushButton(QStringLiteral("Go"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    // Keyboard focus goes to widgets of the active window, so the window is activated before the
    // field asks for it.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    drainEvents();
    // The window is the parent, so the listener goes away with it unless a test deletes it
    // earlier.
    blips = new GlobalTypingBlips(container(), &window);
  }

  QWidget window;
  QLineEdit* edit = nullptr;
  QPushButton* button = nullptr;
  GlobalTypingBlips* blips = nullptr;
};

TEST_F(TypingBlips, KeysThatChangeTextBlipOnceAndStillReachTheField) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int blips;
  };
  const Case cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, 1},
      {"shifted letter", Qt::Key_A, Qt::ShiftModifier, 1},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, 1},
      {"delete", Qt::Key_Delete, Qt::NoModifier, 1},
      {"enter", Qt::Key_Return, Qt::NoModifier, 1},
      {"tab", Qt::Key_Tab, Qt::NoModifier, 1},
      {"left arrow", Qt::Key_Left, Qt::NoModifier, 0},
      {"shift alone", Qt::Key_Shift, Qt::NoModifier, 0},
      {"ctrl+s", Qt::Key_S, Qt::ControlModifier, 0},
      {"alt+x", Qt::Key_X, Qt::AltModifier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tab case moves the focus on to the button, so each case takes it back first.
    edit->setFocus();
    drainEvents();
    ASSERT_TRUE(edit->hasFocus());
    // The player's count runs through all cases, so each one compares with the count before its
    // key.
    const int before = blipPlays();
    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(blipPlays() - before, c.blips);
  }
  ASSERT_FALSE(blipVolumes().empty());
  // The default level 0.55 times the typing factor 0.12 gives 0.066.
  EXPECT_NEAR(blipVolumes().front(), 0.066, 1e-9);
}

TEST_F(TypingBlips, EveryKeyStillReachesTheField) {
  QTest::keyClicks(edit, QStringLiteral("abc"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QStringLiteral("ab"));
  // Three letters and the backspace make four blips, though two letters remain.
  EXPECT_EQ(blipPlays(), 4);
}

TEST_F(TypingBlips, AHeldKeyBlipsOnce) {
  QTest::keyPress(edit, Qt::Key_A);
  for (int i = 0; i < 3; ++i) {
    // The last argument marks the event as an automatic repeat, which is what a held key sends
    // after its first press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QApplication::sendEvent(edit, &repeat);
  }
  QTest::keyRelease(edit, Qt::Key_A);
  // The repeats still type: one press and three repeats give four letters but one blip.
  EXPECT_EQ(edit->text(), QStringLiteral("aaaa"));
  EXPECT_EQ(blipPlays(), 1);
}

TEST_F(TypingBlips, SilentOutsideTextFieldsWhenSwitchedOffAndOnceRemoved) {
  button->setFocus();
  drainEvents();
  QTest::keyClick(button, Qt::Key_A);
  // A read-only field can have the focus, but its keys change no text and so make no blip.
  edit->setReadOnly(true);
  edit->setFocus();
  drainEvents();
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(blipPlays(), 0);

  edit->setReadOnly(false);
  sfx().setTypingEnabled(false);
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(blipPlays(), 0);
  // The switch silences the blip and not the key. The lone letter also shows that the key sent
  // while the field was read-only left nothing.
  EXPECT_EQ(edit->text(), QStringLiteral("a"));

  sfx().setTypingEnabled(true);
  // Typing sounds are on again at this point, so the silence that follows comes from the removal.
  delete blips;
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(blipPlays(), 0);
}

// No GlobalTypingBlips is made here. The blips have to come from the one that the application
// window sets up itself.
class WholeShellSounds : public CompanionSoundFixture {
 protected:
  WholeShellSounds() : root(std::make_unique<TarpinApp>(container())) {
    root->resize(1200, 800);
    root->show();
    QApplication::setActiveWindow(root.get());
    drainEvents();
  }

  std::unique_ptr<TarpinApp> root;
};

TEST_F(WholeShellSounds, TypingInQuickCaptureBlipsPerLetterAndAnAlertChimes) {
  requestQuickCapture(container());
  drainEvents();
  // Looked up after the events have run, since the request alone need not have opened the panel
  // yet.
  auto* capture = root->findChild<QuickCapture*>();
  ASSERT_NE(capture, nullptr);
  QLineEdit* field = capture->field()->edit();
  field->setFocus();
  drainEvents();
  ASSERT_EQ(QApplication::focusWidget(), field);

  QTest::keyClicks(field, QStringLiteral("tea"));
  EXPECT_EQ(field->text(), QStringLiteral("tea"));
  container().read(notificationServiceProvider).showTest();
  // Fires the second note alone. The application's other held timers stay untouched, so they
  // cannot disturb the count.
  fireChimeGaps();
  const std::vector<double> volumes = blipVolumes();
  // Three letters and two chime notes, in that order, all through the same player.
  ASSERT_EQ(volumes.size(), 5u);
  for (int letter = 0; letter < 3; ++letter) EXPECT_NEAR(volumes[letter], 0.066, 1e-9);
  EXPECT_NEAR(volumes[3], 0.154, 1e-9);
  EXPECT_NEAR(volumes[4], 0.1232, 1e-9);
}

}  // namespace
}  // namespace nolvex
