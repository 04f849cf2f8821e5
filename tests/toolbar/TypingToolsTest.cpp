/*
 * Clicks the text formatting buttons and checks which values reach the field's format controller.
 * The controller here is made of callbacks that only record what they were given, so no text field
 * is needed. Which callbacks are set decides which buttons the row offers.
 */
#include <gtest/gtest.h>

#include "support/AppFixture.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/TypingTools.h"

namespace nolvex {
namespace {

class TypingToolsTest : public testing::AppFixture {
 protected:
  // Gives the tooltips in the order of the child widgets, so the tests fix the order of the
  // buttons as well as their number.
  static QStringList tooltipsOf(const QWidget& row) {
    QStringList tips;
    for (ToolIcon* icon : row.findChildren<ToolIcon*>()) tips << icon->options().tooltip;
    return tips;
  }
  // Null when no icon has exactly this tooltip.
  static ToolIcon* buttonOf(const QWidget& row, const QString& tooltip) {
    for (ToolIcon* icon : row.findChildren<ToolIcon*>()) {
      if (icon->options().tooltip == tooltip) return icon;
    }
    return nullptr;
  }

  QStringList wrapped_;
  QStringList prefixes_;
  QList<int> sizes_;

  // Leaving the two line callbacks empty is how a field without lines is described. The lambdas
  // write into the fixture, which outlives the row that a test creates.
  DescriptionFormatController handle(bool lines) {
    DescriptionFormatController h;
    h.wrapSelection = [this](const QString& m) { wrapped_ << m; };
    if (lines) {
      h.setLineSize = [this](int s) { sizes_ << s; };
      h.toggleLinePrefix = [this](const QString& k) { prefixes_ << k; };
    }
    return h;
  }
};

TEST_F(TypingToolsTest, AFieldWithoutLinesGetsExactlyTheFiveMarkers) {
  TypingTools row(container(), handle(false));
  EXPECT_EQ(tooltipsOf(row),
            (QStringList{"Bold", "Italic", "Strikethrough", "Highlight", "Code"}));
  for (const char* tip : {"Bold", "Italic", "Strikethrough", "Highlight", "Code"}) {
    buttonOf(row, tip)->click();
  }
  EXPECT_EQ(wrapped_, (QStringList{"**", "*", "~~", "==", "`"}));
}

TEST_F(TypingToolsTest, LineKindsAndSizesPassTheirValues) {
  TypingTools row(container(), handle(true));
  // Five markers, four line kinds and four sizes make 13.
  EXPECT_EQ(tooltipsOf(row).size(), 13);
  for (const char* tip : {"Bullet list", "Numbered list", "Checklist", "Quote"}) {
    buttonOf(row, tip)->click();
  }
  EXPECT_EQ(prefixes_, (QStringList{"bullet", "number", "todo", "quote"}));
  for (const char* tip : {"Large heading", "Medium heading", "Small heading", "Normal text size"}) {
    buttonOf(row, tip)->click();
  }
  // Heading sizes count from 1 for the largest, and 0 means normal text.
  EXPECT_EQ(sizes_, (QList<int>{1, 2, 3, 0}));
  for (ToolIcon* icon : row.findChildren<ToolIcon*>()) EXPECT_FALSE(icon->options().active);
}

}  // namespace
}  // namespace nolvex
