#include <gtest/gtest.h>

#include <QMap>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class WheelJourney : public Journey {
 protected:
  // Each slider on screen by name, with the value it shows.
  QMap<QString, QString> sliders() {
    QMap<QString, QString> values;
    for (const ScreenControl& control : onScreen()) {
      if (control.role == QAccessible::Slider) values.insert(control.name, control.value);
    }
    return values;
  }
};

// The wheel turned over a slider of the settings page scrolls the page and changes no slider;
// a slider the user has clicked takes the wheel.
TEST_F(WheelJourney, ScrollingTheSettingsChangesNoSliderItPasses) {
  click(QStringLiteral("Settings"));
  const QMap<QString, QString> before = sliders();
  ASSERT_GE(before.size(), 2);
  for (const QString& name : before.keys()) {
    const auto found = find(name);
    ASSERT_TRUE(found);
    const ScreenControl slider = bringIntoView(*found);
    wheel(slider.rect.center(), 1);
    const auto after = find(name);
    ASSERT_TRUE(after);
    EXPECT_NE(after->rect, slider.rect) << name.toStdString() << ": the page did not scroll";
    EXPECT_EQ(sliders(), before) << "after the wheel over " << name.toStdString();
  }

  click(QStringLiteral("Sound level"));
  const QString clicked = sliders().value(QStringLiteral("Sound level"));
  const auto focused = find(QStringLiteral("Sound level"));
  ASSERT_TRUE(focused);
  wheel(focused->rect.center(), -3);
  EXPECT_NE(sliders().value(QStringLiteral("Sound level")), clicked);
}

}  // namespace
}  // namespace nolvex::testing
