/*
 * Checks how a profile mark is shortened and how the profile card reports its fields. The
 * shortening is tried on a table of strings, then through typing into a live editor, where the
 * mark, the name and the report have to agree.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "media_blocks/MediaFixture.h"
#include "models/page/ProfileMark.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/ProfileEditor.h"

namespace nolvex {
namespace {

TEST(ProfileMarkTest, KeepsTheFirstTwoUserPerceivedCharacters) {
  struct Case {
    QString typed;
    QString kept;
  };
  // Two regional indicators make one flag, four UTF-16 units long. Cutting after two units would
  // leave half a flag, so the table needs counting by what a reader sees.
  const QString flag = QString::fromUtf8("\U0001F1EB\U0001F1F7");
  const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  const QString thumb = QString::fromUtf8("\U0001F44D\U0001F3FD");
  // Spaces around the mark are dropped before counting. The letter e with a combining accent
  // counts as one character, so three code points are kept from that row and the final é is
  // dropped.
  const Case cases[] = {
      {QStringLiteral("\U0001F600\U0001F680\U0001F308"), QStringLiteral("\U0001F600\U0001F680")},
      {QStringLiteral("abc"), QStringLiteral("ab")},
      {QStringLiteral("  J  "), QStringLiteral("J")},
      {flag + flag + flag, flag + flag},
      {family + QStringLiteral("x") + family, family + QStringLiteral("x")},
      {thumb + family, thumb + family},
      {QStringLiteral("e\u0301t\u00e9"), QStringLiteral("e\u0301t")},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tidyProfileMark(c.typed), c.kept) << qPrintable(c.typed);
    // The editor's own helper has to give the same result as the model function for every row.
    EXPECT_EQ(ProfileEditor::_tidyMark(c.typed), c.kept);
  }
}

class ProfileEditorTest : public testing::MediaFixture {};

TEST_F(ProfileEditorTest, TheCardShowsTheMarkOrASmileAndItsFieldsReportTheirParts) {
  PageBlock block;
  block.id = QStringLiteral("p");
  block.kind = PageBlockKind::profile;
  auto* editor = editorOf<ProfileEditor>(block);
  ASSERT_NE(editor, nullptr);
  // A block without links has no mark yet, and the circle falls back to this smile.
  EXPECT_EQ(editor->markCircle()->shownMark(), QStringLiteral("\U0001F642"));
  EXPECT_EQ(editor->markCircle()->size(), QSize(64, 64));
  EXPECT_EQ(editor->markField()->width(), 120);
  EXPECT_EQ(editor->markField()->input().hint, QStringLiteral("An emoji"));
  EXPECT_EQ(editor->nameField()->input().hint, QStringLiteral("Your name"));
  EXPECT_EQ(editor->nameField()->input().style.size, 17);
  EXPECT_EQ(editor->nameField()->input().style.weight, QFont::DemiBold);
  EXPECT_EQ(editor->aboutField()->input().hint, QStringLiteral("One line about you"));
  EXPECT_TRUE(editor->aboutField()->input().multiline);

  editor->markField()->editor()->setFocus();
  QTest::keyClicks(editor->markField()->editor(), QStringLiteral("abc"));
  // Delivers the typed text at once, so the report can be checked without waiting.
  editor->markField()->flushPending();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("ab")});
  // The field itself is cut back too; the third letter does not stay on screen.
  EXPECT_EQ(editor->markField()->text(), QStringLiteral("ab"));
  EXPECT_EQ(editor->markCircle()->shownMark(), QStringLiteral("ab"));

  editor->nameField()->editor()->setFocus();
  QTest::keyClicks(editor->nameField()->editor(), QStringLiteral("Ada"));
  editor->nameField()->flushPending();
  EXPECT_EQ(reports.back().title, QStringLiteral("Ada"));
  // No new input was set in between, so the editor has to build this report on its own latest
  // block, or the mark would be lost.
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("ab")});
}

}  // namespace
}  // namespace nolvex
