/*
 * Measures the scroll bars a card sheet brings with it, one run for each entry of kSheets. A run
 * captures a task, completes and opens it if the sheet belongs to a finished one, and notes the
 * bars already on screen. It then opens the sheet and measures only the bars that were not there
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cells/Container.h"
#include "journeys/Journey.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex::testing {
namespace {

struct CardSheet {
  const char* name;
  const char* opener;
  bool ofAFinishedTask;
};

class SheetLookJourney : public Journey, public ::testing::WithParamInterface<CardSheet> {
 protected:
  // The pointers serve only to tell bars apart by address; they are not dereferenced.
  std::vector<QObject*> scrollBars() {
    std::vector<QObject*> bars;
    for (const ScreenControl& control : onScreen()) {
      if (control.role == QAccessible::ScrollBar) bars.push_back(control.object.data());
    }
    return bars;
  }
};

// The card sheets scroll with the theme's thin bar, not the platform's with its arrow boxes.
TEST_P(SheetLookJourney, TheCardSheetScrollsWithTheThemesThinBar) {
  capture(QStringLiteral("Water the plants 11am"));
  press(QKeySequence(Qt::Key_Escape));
  if (GetParam().ofAFinishedTask) {
    const auto task = taskTitled(QStringLiteral("Water the plants"));
    ASSERT_TRUE(task);
    // The task is completed through the repository, not by a click, so the window has to settle
    // before the task is looked for on screen.
    ASSERT_TRUE(container().read(taskRepositoryProvider)->completion().complete(task->id));
    settle();
    click(QStringLiteral("Water the plants"));
  }
  // Taken after the task is opened, so that bars already showing there are not counted as the
  // sheet's.
  const std::vector<QObject*> before = scrollBars();
  if (GetParam().ofAFinishedTask) click(QStringLiteral("Share, export, or back up this task"));
  click(QString::fromUtf8(GetParam().opener));
  int bars = 0;
  for (const ScreenControl& control : onScreen()) {
    if (control.role != QAccessible::ScrollBar ||
        std::find(before.begin(), before.end(), control.object.data()) != before.end()) {
      continue;
    }
    ++bars;
    EXPECT_LE(control.rect.width(), 6) << control.describe().toStdString();
  }
  // Without this a sheet showing no new bar would pass with nothing measured.
  EXPECT_GT(bars, 0);
}

const CardSheet kSheets[] = {
    {"Recap", "Recap — flex your streak, consistency, and top moments", false},
    {"Share", "Share as image", true},
};

INSTANTIATE_TEST_SUITE_P(EveryCardSheet, SheetLookJourney, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing
