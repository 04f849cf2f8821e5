#include <gtest/gtest.h>

#include <QSet>
#include <string>

#include "journeys/Journey.h"
#include "models/page/PageBlockKind.h"

namespace nolvex::testing {
namespace {

// Kinds whose new block has no field to write in: the keyboard moves to the block's first
// control, or stays on the add button right below it.
const QSet<PageBlockKind> kWithoutField{
    PageBlockKind::divider,         PageBlockKind::spacer,      PageBlockKind::image,
    PageBlockKind::tableOfContents, PageBlockKind::pageVoice,   PageBlockKind::pageAttachments,
    PageBlockKind::frame,           PageBlockKind::gallery,     PageBlockKind::file,
    PageBlockKind::synced};

const QString kTyped = QStringLiteral("Typed words");

class AddedBlockJourney : public Journey, public ::testing::WithParamInterface<PageBlockKind> {
 protected:
  std::optional<ScreenControl> withTheKeyboard() {
    for (const ScreenControl& control : onScreen()) {
      if (control.object && control.object == focused()) return control;
    }
    return std::nullopt;
  }
};

// A block added from the grid shows where it was added and takes what is typed next, which
// never lands in the task's title; closed and reopened, the task keeps the block and the typing.
TEST_P(AddedBlockJourney, WhatIsTypedGoesIntoTheNewBlockAndIsKept) {
  const PageBlockKind kind = GetParam();
  const QString label = PageBlockKindX::label(kind);
  capture(QStringLiteral("Water the plants 11am"));
  click(QStringLiteral("Add to this page"));
  if (sees(label + QStringLiteral(", already on this page"))) return;
  click(label);
  if (kind == PageBlockKind::table) {
    EXPECT_EQ(focusedName(), QStringLiteral("Table size"));
    const auto prompt = find(QStringLiteral("How big?"));
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(inView(*prompt)) << "the size prompt is off screen";
    press(QKeySequence(Qt::Key_Return));
  }
  const auto typingInto = withTheKeyboard();
  ASSERT_TRUE(typingInto) << "nothing has the keyboard";
  EXPECT_TRUE(inView(*typingInto)) << focusedName().toStdString() << " is off screen";
  EXPECT_NE(focusedName(), QStringLiteral("Title"));
  type(kTyped);

  click(QStringLiteral("Close"));
  click(QStringLiteral("Water the plants"));
  EXPECT_EQ(find(QStringLiteral("Title"))->value, QStringLiteral("Water the plants"));
  const auto task = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(task) << "the title was typed over";
  const QString page = task->pageBlocksJson.value_or(QString());
  EXPECT_TRUE(page.contains(QStringLiteral("\"k\":\"%1\"").arg(PageBlockKindX::name(kind))))
      << page.toStdString();
  EXPECT_EQ(page.contains(kTyped), !kWithoutField.contains(kind)) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfTheGrid, AddedBlockJourney,
                         ::testing::ValuesIn(PageBlockKindX::all()), [](const auto& info) {
                           return PageBlockKindX::name(info.param).toStdString();
                         });

}  // namespace
}  // namespace nolvex::testing
