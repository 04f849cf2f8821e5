/*
 * Checks small pieces of the shell: the preview kind chosen from a file name, revealing a missing
 * file, the rating texts, and the star popover. The popover is tested twice, first alone with a
 * callback that records the stars, then through the dialog function, which writes the outcome to
 * the database. In the second case the test reads the stored block back after each way of leaving
 * the popover.
 */
#include <gtest/gtest.h>

#include "data/DatabaseProvider.h"
#include "models/shell/FilePreviews.h"
#include "models/task/TaskEnums.h"
#include "platform/RevealFile.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/home/CompletionRating.h"
#include "widgets/home/CompletionRatingDialog.h"

namespace nolvex {
namespace {

TEST(FilePreviewKindTest, ByExtensionThenMediaType) {
  // Case does not matter in an extension. A name without a dot has no preview, while ".env", which
  // is all extension, counts as text.
  const std::vector<std::pair<const char*, PreviewKind>> rows{
      {"notes.MD", PreviewKind::Text},      {"photo.JPG", PreviewKind::Image},
      {"report.pdf", PreviewKind::PdfText}, {"archive.zip", PreviewKind::None},
      {"notes", PreviewKind::None},         {"clip.mp4", PreviewKind::Video},
      {"song.mp3", PreviewKind::Audio},     {"main.rs", PreviewKind::Text},
      {".env", PreviewKind::Text},          {"page.htm", PreviewKind::Text},
  };
  for (const auto& [name, kind] : rows) {
    EXPECT_EQ(FilePreviews::of(QString::fromUtf8(name)), kind) << name;
  }
}

TEST(RevealFileTest, AMissingFileIsNotRevealed) {
  EXPECT_FALSE(revealFile(QStringLiteral("/nonexistent/folder/file.txt")));
}

TEST(RatingCopyTest, ByPriorityAndOutcome) {
  EXPECT_EQ(completionRatingCopy(TaskPriority::high, true).heading, "That's a big one down");
  EXPECT_EQ(completionRatingCopy(TaskPriority::high, false).heading, "This one mattered");
  EXPECT_EQ(completionRatingCopy(TaskPriority::none, false).line,
            QString::fromUtf8("That's alright — how did it go?"));
  EXPECT_EQ(completionRatingCopy(TaskPriority::anyhow, true).heading, "You said it had to happen");
}

class RatingPopoverTest : public testing::AppFixture {};

TEST_F(RatingPopoverTest, HoverFillsUpToTheStarAndATapRatesOnce) {
  std::vector<int> rated;
  CompletionRatingPopover popover(container(), completionRatingCopy(TaskPriority::low, true),
                                  [&](int stars) { rated.push_back(stars); });
  EXPECT_EQ(popover.width(), 260);
  EXPECT_EQ(popover.hovered(), 0);
  popover.enterStar(4);
  popover.enterStar(3);
  // The new star's enter arrives before the old star's leave, so a leave may clear the fill only
  // when it names the star now hovered. Otherwise the stars would flicker empty on each move.
  popover.leaveStar(4);  // moving from 4 to 3 keeps three filled
  EXPECT_EQ(popover.hovered(), 3);
  popover.leaveStar(3);
  EXPECT_EQ(popover.hovered(), 0);
  popover.show();
  popover.tapStar(5);  // touch: no hover needed
  // One tap gives one callback and also hides the popover.
  EXPECT_EQ(rated, std::vector<int>{5});
  EXPECT_FALSE(popover.isVisible());
}

TEST_F(RatingPopoverTest, TheDialogRatesThenFinishesOrGivesUpAndAClosedOneChangesNothing) {
  auto repository = container().read(taskRepositoryProvider);
  // Reads the block afresh from the database, since the copies returned by createBlock do not
  // follow later writes.
  const auto stored = [this](const QString& id) {
    return *container().read(databaseProvider)->getBlock(id).value();
  };
  const QDateTime now = testing::defaultTestNow();
  // Both blocks already lie in the past: this one ended 30 minutes before now, the next one 10
  // minutes before.
  const TaskBlock done =
      repository->tasks().createBlock(now.addSecs(-3600), now.addSecs(-1800)).value();
  const TaskBlock dropped =
      repository->tasks().createBlock(now.addSecs(-1800), now.addSecs(-600)).value();
  // The popover is an overlay of the pressed control's window.
  QWidget window;
  // Fixed sizes make the expected place of the card computable: the control's top is at 400 and
  // its left edge at 300.
  window.resize(800, 600);
  auto* control = new QWidget(&window);
  control->setGeometry(300, 400, 80, 30);
  window.show();

  auto popover = showCompletionRatingDialog(container(), control, done, true);
  ASSERT_TRUE(popover);
  // Its top stands the lift above the control's top, its left edge at the control's left.
  const QPoint card = popover->parentWidget()->mapTo(&window, QPoint(0, 0));
  EXPECT_EQ(card.y(), 400 - kRatingPopoverLift);
  EXPECT_EQ(card.x(), 300);
  popover->tapStar(4);
  // The popover is deleted only once events run; before that the handle could still be set.
  testing::drainEvents();
  EXPECT_FALSE(popover);  // closed and gone
  EXPECT_EQ(stored(done.id).rating, 4);
  // The last argument of the dialog call decides the state a tap stores: true gives "completed",
  // false gives "missed" further down.
  EXPECT_EQ(stored(done.id).state, QStringLiteral("completed"));

  popover = showCompletionRatingDialog(container(), control, dropped, false);
  popover->close();
  testing::drainEvents();
  // Closing without a tap must leave the block as it was created, so the same block can be offered
  // again below.
  EXPECT_EQ(stored(dropped.id).state, dropped.state);
  EXPECT_TRUE(window.findChildren<AbovePopover*>().isEmpty());  // nothing left over the window
  popover = showCompletionRatingDialog(container(), control, dropped, false);
  popover->tapStar(2);
  EXPECT_EQ(stored(dropped.id).state, QStringLiteral("missed"));
}

}  // namespace
}  // namespace nolvex
