#include <gtest/gtest.h>

#include <QScrollBar>
#include <functional>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

// The theme's bar is a thin line with no arrow boxes; the platform's is a wide trough with them.
constexpr int kThinnestBare = 7;

// A page of the window that scrolls at the window's first size, and how a user brings it up.
struct ScrollingPage {
  const char* name;
  std::function<void(Journey&)> open;
};

const ScrollingPage kPages[] = {
    {"Inspector", [](Journey& j) { j.capture(QStringLiteral("Water the plants 11am")); }},
    {"Settings", [](Journey& j) { j.click(QStringLiteral("Settings")); }},
    {"Shortcuts", [](Journey& j) { j.press(QKeySequence(Qt::Key_F1)); }},
    {"Month",
     [](Journey& j) {
       j.click(QStringLiteral("Timeline view — switch view"));
       j.click(QStringLiteral("Month"));
     }},
};

class ScrollBarLookJourney : public Journey, public ::testing::WithParamInterface<ScrollingPage> {};

// Every scroll bar the page shows is the theme's thin one, never the bare platform bar with its
// two arrow boxes.
TEST_P(ScrollBarLookJourney, NoVisibleScrollBarIsTheBarePlatformOne) {
  GetParam().open(*this);
  int bars = 0;
  for (const ScreenControl& control : onScreen()) {
    const auto* bar = qobject_cast<const QScrollBar*>(control.object.data());
    if (!bar) continue;
    ++bars;
    const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
    EXPECT_LT(thickness, kThinnestBare) << control.describe().toStdString();
  }
  EXPECT_GT(bars, 0) << "the page shows no scroll bar to look at";
}

INSTANTIATE_TEST_SUITE_P(EveryScrollingPage, ScrollBarLookJourney, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing
