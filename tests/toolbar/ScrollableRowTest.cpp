#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWheelEvent>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/ScrollableToolbarRow.h"

namespace nolvex {
namespace {

// A row of buttons 40 px wide each in a holder 200 px wide.
class ScrollableRowTest : public testing::AppFixture {
 protected:
  ScrollableRowTest() {
    holder_.resize(200, 36);
    holder_.setRow(makeRow(10));
    holder_.show();
    testing::drainEvents();
  }

  QWidget* makeRow(int buttons) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buttons_.clear();
    for (int i = 0; i < buttons; ++i) {
      auto* button = new QPushButton(QString::number(i), row);
      button->setFixedSize(40, 30);
      QObject::connect(button, &QPushButton::clicked, [this, i] { clicked_.push_back(i); });
      layout->addWidget(button);
      buttons_.push_back(button);
    }
    return row;
  }

  void wheel(QPoint angle) {
    QWheelEvent event(QPointF(50, 10), QPointF(holder_.mapToGlobal(QPoint(50, 10))), QPoint(),
                      angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(holder_.viewport(), &event);
  }

  ScrollableToolbarRow holder_;
  std::vector<QPushButton*> buttons_;
  std::vector<int> clicked_;
};

TEST(WheelMoveTest, TheStrictlyLargerPartWinsAndTiesGoToTheVerticalOne) {
  struct Case {
    QPoint angle;
    QPoint pixels;
    double move;
  };
  const std::vector<Case> cases{
      {{0, -120}, {}, 60},     // wheel towards the user: towards the end
      {{0, 120}, {}, -60},     // away from the user: towards the start
      {{-120, -60}, {}, 60},   // horizontal larger
      {{-60, 120}, {}, -60},   // vertical larger
      {{-120, 120}, {}, -60},  // equal: the vertical one
      {{120, -120}, {}, 60},
      {{0, -120}, {0, -7}, 7},  // a trackpad's own pixels win over the notch
      {{}, {-9, -3}, 9},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ScrollableToolbarRow::wheelMove(c.angle, c.pixels), c.move)
        << c.angle.x() << "," << c.angle.y() << " / " << c.pixels.x() << "," << c.pixels.y();
  }
}

TEST_F(ScrollableRowTest, AVerticalWheelScrollsSidewaysAndStopsAtBothEnds) {
  EXPECT_EQ(holder_.maxOffset(), 200);
  wheel({0, -120});
  EXPECT_EQ(holder_.offset(), 60);
  for (int i = 0; i < 5; ++i) wheel({0, -120});
  EXPECT_EQ(holder_.offset(), 200);
  for (int i = 0; i < 6; ++i) wheel({0, 120});
  EXPECT_EQ(holder_.offset(), 0);
  wheel({-120, 30});
  EXPECT_EQ(holder_.offset(), 60);
}

TEST_F(ScrollableRowTest, FadesShowOnlyBeyondTwoPixelsFromAnEnd) {
  struct Case {
    int offset;
    bool left;
    bool right;
  };
  for (const Case& c : std::vector<Case>{{0, false, true},
                                         {2, false, true},
                                         {3, true, true},
                                         {197, true, true},
                                         {198, true, false},
                                         {200, true, false}}) {
    holder_.setOffset(c.offset);
    EXPECT_EQ(holder_.canScrollLeft(), c.left) << c.offset;
    EXPECT_EQ(holder_.canScrollRight(), c.right) << c.offset;
  }
  // A row that fits shows none.
  holder_.setRow(makeRow(3));
  testing::drainEvents();
  EXPECT_EQ(holder_.maxOffset(), 0);
  EXPECT_FALSE(holder_.canScrollLeft());
  EXPECT_FALSE(holder_.canScrollRight());
}

TEST_F(ScrollableRowTest, TheOffsetOutlivesANewRowWithinItsExtent) {
  holder_.setOffset(120);
  holder_.setRow(makeRow(10));
  EXPECT_EQ(holder_.offset(), 120);
  holder_.setRow(makeRow(7));  // 280 wide: at most 80 to scroll
  testing::drainEvents();
  EXPECT_EQ(holder_.offset(), 80);
  EXPECT_FALSE(holder_.canScrollRight());
}

TEST_F(ScrollableRowTest, ADragScrollsOnlyPastTheThresholdAndThenClicksNothing) {
  QPushButton* button = buttons_[1];
  // A small wobble stays a click.
  testing::press(button, QPoint(10, 10));
  testing::dragTo(button, QPoint(14, 10));
  testing::release(button, QPoint(14, 10));
  EXPECT_EQ(clicked_, std::vector<int>{1});
  EXPECT_EQ(holder_.offset(), 0);

  // A longer drag to the left moves the row towards its end and the press clicks nothing.
  testing::press(button, QPoint(30, 10));
  testing::dragTo(button, QPoint(-20, 10));
  EXPECT_EQ(holder_.offset(), 50);
  testing::release(button, QPoint(-20, 10));
  EXPECT_EQ(clicked_, std::vector<int>{1});
  EXPECT_FALSE(button->isDown());

  // And the next press is a click again.
  testing::tap(buttons_[2], QPoint(5, 5));
  EXPECT_EQ(clicked_, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace nolvex
