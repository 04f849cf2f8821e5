#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class KeyboardJourney : public Journey {
 public:
  using Journey::click;
  using Journey::clickAt;
  using Journey::press;
};

// What the user did before a quick capture and after it, before the arrow: the keyboard must not
// stay with whatever that was.
struct Meanwhile {
  const char* name;
  std::function<void(KeyboardJourney&)> before;
  std::function<void(KeyboardJourney&)> after = [](KeyboardJourney&) {};
};

class ArrowAfterCapture : public KeyboardJourney,
                          public ::testing::WithParamInterface<Meanwhile> {};

// The first → after a quick capture nudges the new task one step later.
TEST_P(ArrowAfterCapture, TheFirstArrowNudgesTheNewTask) {
  GetParam().before(*this);
  press(QKeySequence(Qt::CTRL | Qt::Key_N));
  type(QStringLiteral("Water the plants 11am"));
  press(QKeySequence(Qt::Key_Return));
  const auto captured = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(captured);
  GetParam().after(*this);

  press(QKeySequence(Qt::Key_Right));
  const auto nudged = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(nudged);
  EXPECT_GT(nudged->start, captured->start) << "the arrow went to " << focusedName().toStdString();
  EXPECT_EQ(captured->start.secsTo(nudged->start), captured->end.secsTo(nudged->end));
}

const Meanwhile kMeanwhile[] = {
    {"Nothing", [](KeyboardJourney&) {}},
    {"ClickedAToolbarButton", [](KeyboardJourney& j) { j.click(QStringLiteral("Today")); }},
    {"ClosedASheetOpenedFromTheToolbar",
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Files"));
       j.press(QKeySequence(Qt::Key_Escape));
     }},
    {"ClosedTheSettingsWithItsButton",
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Settings"));
       j.click(QStringLiteral("Close"));
     }},
    {"ClosedTheSignInCard",
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Log in"));
       j.press(QKeySequence(Qt::Key_Escape));
     }},
    {"ThenClickedAToolbarButton", [](KeyboardJourney&) {},
     [](KeyboardJourney& j) { j.click(QStringLiteral("Today")); }},
    {"ThenClosedASheetOpenedFromTheToolbar", [](KeyboardJourney&) {},
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Files"));
       j.press(QKeySequence(Qt::Key_Escape));
     }},
};

INSTANTIATE_TEST_SUITE_P(AfterWhatCameBefore, ArrowAfterCapture, ::testing::ValuesIn(kMeanwhile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing
