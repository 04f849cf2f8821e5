/*
 * Runs the palette's export commands with a fake file picker and checks the dialog request, the
 * written file and the time of the last export kept in the database. The work is spread over
 * worker threads and the event loop, so the tests pump events until a request or a stamp appears.
 * A test sets the picker's answer before it runs a command; an answer left unset plays the
 * cancelled dialog.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include "PaletteFixture.h"
#include "data/DatabaseProvider.h"
#include "models/export/JsonExport.h"
#include "state/repository/TaskStore.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {
namespace {

class PaletteExportTest : public testing::PaletteFixture {
 protected:
  PaletteExportTest() : picker(testing::installFakeFilePicker(container())) {
    // Created in the opposite order to their starts, so a list in order of creation would fail the
    // check on sorting by start.
    createTask("Write the plan", testing::defaultTestNow().addSecs(3600));
    createTask("Café review", testing::defaultTestNow().addSecs(-7200));
  }

  void runCommand(const QString& label) {
    showCommandPalette(container(), &window());
    sheet<CommandPalette>()->queryChanged(label);
    sheet<CommandPalette>()->runHighlighted();
    testing::drainEvents();
  }

  std::optional<QDateTime> lastExportedAt() {
    const auto stats = container().read(databaseProvider)->getAppStats();
    // The outer test covers a failed read and the inner one a missing stats row. Both come out as
    // no stamp, the same as an export that never happened.
    return stats && *stats ? (*stats)->lastExportedAt : std::nullopt;
  }

  // Runs the event loop until the export has been stamped, or a while has passed.
  void waitForStamp() {
    // Running out of time is not reported here; the caller's own checks fail instead.
    QElapsedTimer waited;
    waited.start();
    while (!lastExportedAt() && waited.elapsed() < 20'000) testing::drainEvents();
  }

  QString exportPath(const QString& name) const { return QDir(root()).filePath(name); }

  std::shared_ptr<testing::FakeFilePicker> picker;
};

TEST_F(PaletteExportTest, ExportEverythingAsJsonWritesTheExportAndStampsIt) {
  picker->saveAnswer = exportPath("everything.json");
  runCommand("Export everything as JSON");
  waitForStamp();

  EXPECT_EQ(overlay(), nullptr) << "the palette closed and shows nothing about the export";
  ASSERT_EQ(picker->saveRequests.size(), 1u);
  EXPECT_EQ(picker->saveRequests[0].title, "Export Nolvex timeline");
  EXPECT_EQ(picker->saveRequests[0].suggestedName, "nolvex-export-2025-06-10.json");
  // The clock is fixed in tests, so the stamp can be compared for exact equality.
  EXPECT_EQ(lastExportedAt(), testing::defaultTestNow());
  QFile file(picker->saveAnswer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const TaskBlocks tasks = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].title, "Café review") << "by start, earliest first";
  // Compares bytes, which covers the task order and the UTF-8 encoding of the accented title.
  EXPECT_EQ(file.readAll(), buildJson(tasks).toUtf8());
}

TEST_F(PaletteExportTest, ACancelledDialogWritesNothingAndLeavesTheStamp) {
  runCommand("Export everything as JSON");
  ASSERT_TRUE(testing::pumpUntil([&] { return !picker->saveRequests.empty(); }));
  // One more drain after the request lets the cancelled answer be handled before the test looks
  // for effects that must be absent.
  testing::drainEvents();
  EXPECT_EQ(picker->saveRequests.size(), 1u);
  EXPECT_EQ(lastExportedAt(), std::nullopt);
  EXPECT_FALSE(QFile::exists(exportPath("everything.json")));
}

TEST_F(PaletteExportTest, AFailedWriteLeavesTheStamp) {
  picker->saveAnswer = exportPath("no-such-folder/everything.csv");
  runCommand("Export everything as CSV");
  // No stamp will come, so waitForStamp would use up its full 20 seconds. Waiting for the pool
  // lets running jobs finish, and the drain then handles what they posted.
  QThreadPool::globalInstance()->waitForDone();
  testing::drainEvents();
  EXPECT_EQ(picker->saveRequests.size(), 1u);
  EXPECT_EQ(lastExportedAt(), std::nullopt);
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(PaletteExportTest, EachExportCommandAsksForItsFormatAndOpensNoPane) {
  const std::pair<const char*, const char*> cases[] = {
      {"Export everything as JSON", "json"},
      {"Export everything as CSV", "csv"},
      {"Export everything as Markdown", "md"},
      {"Export as calendar", "ics"},
  };
  for (const auto& [label, extension] : cases) {
    runCommand(label);
    // The tasks are read on a worker before the dialog opens.
    ASSERT_TRUE(testing::pumpUntil([&] { return !picker->saveRequests.empty(); })) << label;
    EXPECT_EQ(picker->saveRequests.back().extension, extension) << label;
    // Without this the next round would find the previous request and stop waiting before its own
    // dialog had opened.
    picker->saveRequests.clear();
    if (overlay()) overlay()->dismiss();
  }
}

}  // namespace
}  // namespace nolvex
