#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class ClockJourney : public Journey {
 protected:
  // The timeline's ruler strip as it shows.
  QImage ruler() {
    const auto timeline = find(QStringLiteral("Timeline"));
    auto* canvas = timeline ? qobject_cast<QWidget*>(timeline->object.data()) : nullptr;
    if (!canvas) return {};
    return canvas->grab(QRect(0, 0, canvas->width(), 34)).toImage();
  }
  // The times a screen reader reads with a task, on the timeline or a card.
  QString timesOf(const QString& title) {
    const auto task = find(title);
    return task ? task->description : QString();
  }
  void chooseClock(const QString& tile) {
    click(QStringLiteral("Settings"));
    click(tile);
    click(QStringLiteral("Close"));
  }
};

// The 12-hour clock, once chosen, is the one the ruler, the timeline's blocks and the board's
// cards show; the 24-hour one comes back the same way.
TEST_F(ClockJourney, TheRulerAndEveryTimeRangeFollowTheClockChoice) {
  capture(QStringLiteral("Tea 3pm for 1h"));
  press(QKeySequence(Qt::Key_Escape));
  const QImage rulerOn24 = ruler();
  ASSERT_EQ(timesOf(QStringLiteral("Tea")), QStringLiteral("15:00–16:00"));

  chooseClock(QStringLiteral("12h"));
  EXPECT_EQ(timesOf(QStringLiteral("Tea")), QStringLiteral("3:00–4:00"));
  EXPECT_NE(ruler(), rulerOn24) << "the ruler still reads the 24-hour clock";
  switchView(QStringLiteral("Board"));
  EXPECT_EQ(timesOf(QStringLiteral("Tea")), QStringLiteral("3:00–4:00"));

  chooseClock(QStringLiteral("24h"));
  EXPECT_EQ(timesOf(QStringLiteral("Tea")), QStringLiteral("15:00–16:00"));
}

}  // namespace
}  // namespace nolvex::testing
