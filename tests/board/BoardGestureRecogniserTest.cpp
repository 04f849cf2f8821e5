#include <gtest/gtest.h>

#include <QStringList>

#include "widgets/board/BoardGestureRecogniser.h"

namespace nolvex {
namespace {

struct GestureLog {
  QStringList events;
  BoardGestureSink sink() {
    return {[this](QPointF p) { events << QStringLiteral("down %1,%2").arg(p.x()).arg(p.y()); },
            [this](QPointF) { events << QStringLiteral("up"); },
            [this](QPointF) { events << QStringLiteral("start"); },
            [this](QPointF d, QPointF) {
              events << QStringLiteral("move %1,%2").arg(d.x()).arg(d.y());
            },
            [this] { events << QStringLiteral("end"); }};
  }
};

TEST(BoardGestureRecogniserTest, TellsTapsFromDragsAndHeldPresses) {
  struct Case {
    const char* name;
    std::function<void(BoardGestureRecogniser&)> drive;
    QStringList expected;
  };
  const Case cases[] = {
      {"quick tap",
       [](BoardGestureRecogniser& r) {
         r.press({10, 10}, 0);
         r.move({12, 10}, 20);
         r.release({12, 10}, 40);
       },
       {"down 10,10", "up"}},
      {"drag at once",
       [](BoardGestureRecogniser& r) {
         r.press({10, 10}, 0);
         r.move({30, 10}, 20);
         r.move({35, 12}, 30);
         r.release({35, 12}, 40);
       },
       {"start", "move 20,0", "move 5,2", "end"}},
      {"held then dragged",
       [](BoardGestureRecogniser& r) {
         r.press({10, 10}, 0);
         r.held(100);
         r.move({30, 10}, 150);
         r.release({30, 10}, 160);
       },
       {"down 10,10", "start", "move 20,0", "end"}},
      {"held by the clock of a move",
       [](BoardGestureRecogniser& r) {
         r.press({10, 10}, 0);
         r.move({40, 10}, 120);
         r.cancel();
       },
       {"down 10,10", "start", "move 30,0", "end"}},
      {"held still then released",
       [](BoardGestureRecogniser& r) {
         r.press({10, 10}, 0);
         r.held(99);
         r.held(100);
         r.release({10, 10}, 300);
       },
       {"down 10,10", "up"}},
  };
  for (const Case& c : cases) {
    GestureLog log;
    BoardGestureRecogniser recogniser(log.sink(), 10);
    c.drive(recogniser);
    EXPECT_EQ(log.events, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace nolvex
