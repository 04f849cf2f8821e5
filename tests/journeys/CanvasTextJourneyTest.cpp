#include <gtest/gtest.h>

#include <QPushButton>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class CanvasTextJourney : public Journey {};

// The text tool, then a click on the drawing: a note is placed there, what is typed goes into it
// and the drawing stores it.
TEST_F(CanvasTextJourney, TheTextToolPlacesANoteWhereTheUserClicks) {
  capture(QStringLiteral("Water the plants 11am"));
  click(QStringLiteral("Open canvas"));
  click(QStringLiteral("Text"));
  const auto canvas = find(QStringLiteral("Drawing canvas"));
  ASSERT_TRUE(canvas);
  const QPoint spot = canvas->rect.center() + QPoint(40, 60);
  clickAt(window().mapFromGlobal(spot));
  type(QStringLiteral("Buy soil"));
  // The canvas's own Done, not the toolbar's.
  for (const ScreenControl& done : findAll(QStringLiteral("Done"))) {
    if (qobject_cast<QPushButton*>(done.object.data())) click(done);
  }

  const auto task = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(task);
  ASSERT_TRUE(task->canvasStrokesJson);
  EXPECT_TRUE(task->canvasStrokesJson->contains(QStringLiteral("Buy soil")))
      << task->canvasStrokesJson->toStdString();
}

}  // namespace
}  // namespace nolvex::testing
