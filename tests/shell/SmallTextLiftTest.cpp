// In the touch preset the small text of every widget is lifted toward 17 px: fonts the widgets
// set, fonts of their style sheets and the application's font, each once; the desktop preset
// leaves them, and widening the window brings every one back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "support/AppFixture.h"
#include "widgets/common/SmallTextLift.h"

namespace nolvex {
namespace {

double pixelsOf(const QWidget& widget) {
  const QFont font = widget.font();
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * widget.logicalDpiY() / 72.0;
}

QLabel* labelWithPixels(int pixels, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("Aa"), parent);
  QFont font = label->font();
  font.setPixelSize(pixels);
  label->setFont(font);
  return label;
}

class SmallTextLiftTest : public testing::AppFixture {
 protected:
  SmallTextLiftTest() {
    auto* column = new QVBoxLayout(&root);
    small = labelWithPixels(12, &root);
    large = labelWithPixels(20, &root);
    sheet = new QLabel(QStringLiteral("Aa"), &root);
    sheet->setStyleSheet(QStringLiteral("color: red; font-size: 10px;"));
    plain = new QLabel(QStringLiteral("Aa"), &root);
    // Inside the small label: its font comes from there and is lifted with it, not again.
    inner = new QLabel(QStringLiteral("Aa"), small);
    for (QWidget* w : {static_cast<QWidget*>(small), static_cast<QWidget*>(large),
                       static_cast<QWidget*>(sheet), static_cast<QWidget*>(plain)}) {
      column->addWidget(w);
    }
    root.resize(1000, 600);
    root.show();
    testing::drainEvents();
  }

  void widthTo(int width) {
    root.resize(width, 600);
    testing::drainEvents();
  }

  QWidget root;
  QLabel* small;
  QLabel* large;
  QLabel* sheet;
  QLabel* plain;
  QLabel* inner;
};

TEST_F(SmallTextLiftTest, TheTouchPresetLiftsSmallTextOnceAndTheDesktopOneBringsItBack) {
  const QFont application = QApplication::font();
  const double appPixels = pixelsOf(*plain);
  SmallTextLift lift(container(), &root);
  EXPECT_FALSE(lift.lifted());
  EXPECT_DOUBLE_EQ(pixelsOf(*small), 12);

  widthTo(600);
  ASSERT_TRUE(lift.lifted());
  struct Case {
    const char* name;
    QWidget* widget;
    double pixels;
  };
  const Case cases[] = {
      {"a 12 px font", small, 13.5},
      {"inside it", inner, 13.5},
      {"20 px", large, 20},
      {"a style sheet's 10 px", sheet, 12.1},
      {"the application's font", plain, appPixels + (17 - appPixels) * 0.3},
  };
  for (const Case& c : cases) EXPECT_NEAR(pixelsOf(*c.widget), c.pixels, 0.05) << c.name;

  // A widget made while lifted, and a font set again while lifted, are lifted too, once.
  QLabel* later = labelWithPixels(11, &root);
  later->show();
  QFont bold = small->font();
  bold.setBold(true);
  auto* copied = new QLabel(QStringLiteral("Aa"), &root);
  copied->setFont(bold);
  copied->show();
  QFont ten = large->font();
  ten.setPixelSize(10);
  large->setFont(ten);
  testing::drainEvents();
  EXPECT_NEAR(pixelsOf(*later), 12.8, 0.05);
  EXPECT_NEAR(pixelsOf(*copied), 13.5, 0.05) << "a copy of a lifted font is not lifted again";
  EXPECT_NEAR(pixelsOf(*large), 12.1, 0.05);
  sheet->setStyleSheet(QStringLiteral("color: blue; font-size: 11px;"));
  testing::drainEvents();
  EXPECT_NEAR(pixelsOf(*sheet), 12.8, 0.05);

  widthTo(1000);
  EXPECT_FALSE(lift.lifted());
  for (const Case& c :
       {Case{"small", small, 12}, Case{"inner", inner, 12}, Case{"later", later, 11},
        Case{"set again", large, 10}, Case{"sheet", sheet, 11}, Case{"app", plain, appPixels}}) {
    EXPECT_NEAR(pixelsOf(*c.widget), c.pixels, 0.05) << c.name;
  }
  EXPECT_EQ(QApplication::font(), application);
}

TEST_F(SmallTextLiftTest, AViewThatSizesItsOwnTextIsLeftAlone) {
  root.setProperty(SmallTextLift::kSizesItsOwnText, true);
  SmallTextLift lift(container(), &root);
  widthTo(600);
  ASSERT_TRUE(lift.lifted());
  EXPECT_DOUBLE_EQ(pixelsOf(*small), 12);
  EXPECT_NEAR(pixelsOf(*sheet), 10, 0.05);
  widthTo(1000);
}

// The lift is a child of the planner's root: it goes while the root tears itself down, which must
// leave the application's font as it was and touch none of the root's departed children.
TEST_F(SmallTextLiftTest, GoesWithItsRootWhileLiftedAndGivesTheApplicationFontBack) {
  const QFont application = QApplication::font();
  auto window = std::make_unique<QWidget>();
  auto* column = new QVBoxLayout(window.get());
  for (int pixels : {10, 12, 14}) column->addWidget(labelWithPixels(pixels, window.get()));
  new SmallTextLift(container(), window.get());
  window->resize(600, 600);
  window->show();
  testing::drainEvents();
  ASSERT_NE(QApplication::font(), application);
  window.reset();
  EXPECT_EQ(QApplication::font(), application);
}

}  // namespace
}  // namespace nolvex
