/*
 * Follows one image block from an empty page to a stored, displayed picture, using the real
 * inspector panel, repository and attachments folder. The block is saved without a picture, the
 * panel is shown, and a click on the choose button takes the fake picker's answer. The test then
 * reads the page back from the store before it looks at the widgets again, so storing and showing
 * are checked separately.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>

#include "media_blocks/MediaFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/EventLoopWait.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/pageblocks/BlockPictureView.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/ImageBlockEditor.h"

namespace nolvex {
namespace {

class MediaEndToEndTest : public testing::MediaFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  QList<PageBlock> storedBlocks(const QString& id) {
    // Reads page 1 afresh on each call, so a polling caller sees new writes. The block must exist,
    // because value() is taken without a check.
    return TaskBlockX::pageBlocksFor(*repo().tasks().getBlock(id).value(), 1).value();
  }
};

// As a new user would: a fresh image block in the inspector, "Choose a picture", a picture picked.
TEST_F(MediaEndToEndTest, AChosenPictureIsCopiedUnderTheBlockIdShownAndStoredOnThePage) {
  const QDateTime start(QDate(2025, 6, 10), QTime(11, 0));
  const QString id = repo().tasks().createBlock(start, start.addSecs(3600), {}).value().id;
  PageBlock image;
  image.id = QStringLiteral("5d0c3e7a-8b21-4f6e-9a43-1c2b3d4e5f60");
  image.kind = PageBlockKind::image;
  ASSERT_TRUE(repo().pages().setPageBlocks(id, 1, {image}));
  picker->openAnswer = {writePicture(QStringLiteral("holiday.png"), QSize(1200, 800))};

  InspectorPanel panel(container(), id);
  panel.resize(420, 900);
  panel.show();
  testing::drainEvents();
  panel.rebuild();
  auto* editor = panel.findChild<ImageBlockEditor*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->chooseButton()->isVisible());
  QTest::mouseClick(editor->chooseButton(), Qt::LeftButton);

  // Polls the store, not the widget. QList::value(0) gives a default block if the page is empty,
  // so an early poll has no picture instead of an index out of range.
  ASSERT_TRUE(testing::pumpUntil([&] { return storedBlocks(id).value(0).image.hasPicture(); }));
  const QString kept = storedBlocks(id).value(0).image.path;
  const QFileInfo copy(kept);
  EXPECT_TRUE(copy.isFile());
  EXPECT_EQ(copy.absolutePath(), attachments().canonicalPath());
  EXPECT_TRUE(copy.fileName().startsWith(QStringLiteral("5d0c3e7a_holiday-")))
      << qPrintable(copy.fileName());

  testing::drainEvents();
  panel.rebuild();
  // Looked up again because the rebuild may have replaced the editor found earlier.
  editor = panel.findChild<ImageBlockEditor*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->chooseButton()->isVisible());
  ASSERT_TRUE(testing::pumpUntil([&] { return editor->pictureView()->isLoaded(); }));
  EXPECT_EQ(editor->pictureView()->path(), kept);
  EXPECT_FALSE(editor->pictureView()->isMissing());
  // The 800-pixel-high source is decoded at 440, twice the default box height of 220.
  EXPECT_EQ(editor->pictureView()->image().height(), 440);
}

}  // namespace
}  // namespace nolvex
