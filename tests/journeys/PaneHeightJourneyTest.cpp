#include <gtest/gtest.h>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class PaneHeightJourney : public Journey {
 protected:
  int dividerTop() {
    const auto divider = find(QStringLiteral("Pane divider"));
    return divider ? divider->rect.top() : -1;
  }
};

// The height the user dragged the top pane to stays through the inspector's closing and
// reopening.
TEST_F(PaneHeightJourney, TheDraggedTopPaneKeepsItsHeightWhenTheInspectorReopens) {
  capture(QStringLiteral("Water the plants 11am"));
  press(QKeySequence(Qt::Key_Escape));
  const auto divider = find(QStringLiteral("Pane divider"));
  ASSERT_TRUE(divider);
  drag(*divider, QPoint(0, 90));
  const int dragged = dividerTop();
  ASSERT_GT(dragged, divider->rect.top() + 60);
  click(QStringLiteral("Water the plants"));
  EXPECT_EQ(dividerTop(), dragged);
  press(QKeySequence(Qt::Key_Escape));
  EXPECT_EQ(dividerTop(), dragged);
  click(QStringLiteral("Water the plants"));
  EXPECT_EQ(dividerTop(), dragged);
}

}  // namespace
}  // namespace nolvex::testing
