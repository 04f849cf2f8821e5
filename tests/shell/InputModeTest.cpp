/*
 * Checks that the latest input decides between mouse, keyboard and touch. An InputModeScope
 * notices events that the test sends to a field it was never given, and the kind ends up in a cell
 * whose changes a subscriber counts. A separate test maps device types to kinds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>

#include "state/shell/InputMode.h"
#include "support/AppFixture.h"
#include "widgets/common/InputModeScope.h"

namespace nolvex {
namespace {

class InputModeTest : public testing::AppFixture {
 protected:
  void press(QWidget& target, int key, bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&target, &event);
  }
  // The event is a mouse press whatever the device; only the device attached to it differs, and
  // that decides the kind.
  void pointerDown(QWidget& target, const QPointingDevice* device) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, device);
    QApplication::sendEvent(&target, &event);
  }
};

TEST_F(InputModeTest, NavigationKeysAndPointerDevicesSwitchTheMode) {
  InputModeScope scope(container());
  QLineEdit field;
  int notified = 0;
  auto subscription = container().subscribe(inputKindProvider, [&](InputKind) { ++notified; });

  for (int key : {int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_Escape)}) press(field, key);
  EXPECT_EQ(container().read(inputKindProvider), InputKind::Mouse);
  press(field, Qt::Key_Left, true);  // a repeat changes nothing
  EXPECT_EQ(container().read(inputKindProvider), InputKind::Mouse);
  press(field, Qt::Key_Tab);
  EXPECT_EQ(container().read(inputKindProvider), InputKind::Keyboard);

  QPointingDevice touch("touch", 99, QInputDevice::DeviceType::TouchScreen,
                        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position,
                        1, 0);
  pointerDown(field, &touch);
  EXPECT_TRUE(usingTouch(container()));
  pointerDown(field, QPointingDevice::primaryPointingDevice());
  EXPECT_EQ(container().read(inputKindProvider), InputKind::Mouse);
  pointerDown(field, QPointingDevice::primaryPointingDevice());  // the same kind: no notice
  // Keyboard, Touch and Mouse make three real changes. Subscribing sends no notice by itself, and
  // neither do inputs that leave the kind as it was.
  EXPECT_EQ(notified, 3);
}

TEST(InputModeDevicesTest, DeviceTable) {
  EXPECT_EQ(inputKindForDevice(QInputDevice::DeviceType::Stylus), InputKind::Touch);
  EXPECT_EQ(inputKindForDevice(QInputDevice::DeviceType::TouchPad), InputKind::Mouse);
  // No kind is made up for an unknown device, so a caller has to handle the empty result.
  EXPECT_EQ(inputKindForDevice(QInputDevice::DeviceType::Unknown), std::nullopt);
}

}  // namespace
}  // namespace nolvex
