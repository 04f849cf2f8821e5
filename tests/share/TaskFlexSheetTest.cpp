/*
 * Drives the share sheet as a user would, by clicking its switch and its save button, and checks
 * the captions, the file written and the snack bar message. A fake file picker stands in for the
 * system dialog: a test sets its answer before the click and reads the recorded requests
 * afterwards. Saving finishes later on the event loop, so tests that reach the picker wait with
 * settle() before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>

#include "data/tables/TaskBlocks.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/share/CardSaveButton.h"
#include "widgets/share/CardSheetParts.h"
#include "widgets/share/TaskFlexSheet.h"

namespace nolvex {
namespace {

class TaskFlexSheetTest : public testing::AppFixture {
 protected:
  // The fake picker is installed before the sheet is built, so the sheet cannot pick up another
  // one. The title of two spaces leads to the "Untitled" heading and the fallback file name.
  TaskFlexSheetTest() : picker_(testing::installFakeFilePicker(container())) {
    window_.resize(900, 1000);
    TaskBlock task;
    task.title = QStringLiteral("  ");
    sheet_ = new TaskFlexSheet(container(), task, &window_);
  }

  CardSaveButton& save() { return *sheet_->saveButton(); }
  QString snack() { return windowSnackBar(container(), &window_).message(); }
  // Runs the event loop until the button leaves its saving state; the result must be checked,
  // since false means it never did.
  bool settle() {
    return testing::pumpUntil([this] { return !save().isSaving(); });
  }

  QWidget window_;
  std::shared_ptr<testing::FakeFilePicker> picker_;
  TaskFlexSheet* sheet_;
};

TEST_F(TaskFlexSheetTest, OpensWithTheMarkShownOnTheDefaultBackground) {
  EXPECT_TRUE(sheet_->markSwitch()->isChecked());
  EXPECT_TRUE(sheet_->look().scope.shown);
  EXPECT_EQ(sheet_->look().background, CardBackground(CardLuxeBackground{0, 0}));
  EXPECT_EQ(sheet_->figures().title, "Untitled");
  sheet_->markSwitch()->click();
  EXPECT_FALSE(sheet_->look().scope.shown);
}

TEST_F(TaskFlexSheetTest, SavesOnePngUnderTheUntitledName) {
  picker_->saveAnswer = root() + QStringLiteral("/card.png");
  EXPECT_EQ(save().caption(), "Save image");
  save().click();
  // Checked before the event loop runs again, so the click itself has to switch the caption and
  // disable the button.
  EXPECT_EQ(save().caption(), "Saving…");
  EXPECT_FALSE(save().isEnabled());
  // A click during a save must not start another one; the count of one request below proves it.
  save().click();
  ASSERT_TRUE(settle());
  ASSERT_EQ(picker_->saveRequests.size(), 1u);
  EXPECT_EQ(picker_->saveRequests[0].title, "Save as image");
  EXPECT_TRUE(picker_->saveRequests[0].suggestedName.startsWith("nolvex-flex-"));
  EXPECT_TRUE(picker_->saveRequests[0].suggestedName.endsWith(".png"));
  const QImage saved(picker_->saveAnswer);
  EXPECT_EQ(saved.size(), QSize(1080, 1920));
  EXPECT_EQ(snack(), QStringLiteral("Saved to ") + picker_->saveAnswer);
  EXPECT_TRUE(save().isEnabled());
  EXPECT_EQ(save().caption(), "Save image");
}

TEST_F(TaskFlexSheetTest, CancelledDialogShowsNothing) {
  // An empty answer from the picker stands for a cancelled dialog.
  picker_->saveAnswer.clear();
  save().click();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(snack().isEmpty());
  EXPECT_TRUE(save().isEnabled());
}

TEST_F(TaskFlexSheetTest, FailedSaveSaysWhyAndReenablesTheButton) {
  // A folder where the file should go cannot be written as one.
  ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("taken.png")));
  picker_->saveAnswer = root() + QStringLiteral("/taken.png");
  ::testing::internal::CaptureStderr();
  save().click();
  const bool settled = settle();
  // The capture ends before the assertion on settled, so a failed wait cannot leave stderr
  // redirected for later tests.
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(settled);
  EXPECT_TRUE(snack().startsWith(QStringLiteral("Couldn't save the image — "))) << snack().toStdString();
  // Longer than the fixed opening means that a reason follows it.
  EXPECT_GT(snack().size(), QStringLiteral("Couldn't save the image — ").size());
  EXPECT_FALSE(snack().contains(QLatin1Char('\n')));
  EXPECT_NE(diagnostics.find("Nolvex: could not save the card image"), std::string::npos)
      << diagnostics;
  EXPECT_TRUE(save().isEnabled());
  EXPECT_FALSE(save().isSaving());
}

TEST_F(TaskFlexSheetTest, FailedCaptureSaysWhyAndAsksForNoFile) {
  // The optional holds a value, but the image in it is null. That counts as a failed drawing and
  // is reported within the click, so no settle() is needed and the picker is never asked.
  CardSaveButton failing(
      container(), []() -> std::optional<QImage> { return QImage(); },
      QStringLiteral("Save as image"), [] { return QStringLiteral("x"); }, &window_);
  ::testing::internal::CaptureStderr();
  failing.click();
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(snack(), QStringLiteral("Couldn't save the image — the card could not be drawn"));
  EXPECT_NE(diagnostics.find("Nolvex: could not save the card image"), std::string::npos);
  EXPECT_TRUE(picker_->saveRequests.empty());
  EXPECT_TRUE(failing.isEnabled());
}

}  // namespace
}  // namespace nolvex
