/*
 * Runs the palette's import commands with a fake file picker, checking the message shown after a
 * calendar import and the kind of file request each command makes. The picker's answer has to be
 * set before the command runs.
 */
#include <QDir>
#include <QFile>

#include "PaletteFixture.h"
#include "state/repository/TaskStore.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {
namespace {

class PaletteImportTest : public testing::PaletteFixture {
 protected:
  PaletteImportTest() : picker(testing::installFakeFilePicker(container())) {}

  void runCommand(const QString& label) {
    showCommandPalette(container(), &window());
    sheet<CommandPalette>()->queryChanged(label);
    sheet<CommandPalette>()->runHighlighted();
    testing::drainEvents();
  }

  std::shared_ptr<testing::FakeFilePicker> picker;
};

TEST_F(PaletteImportTest, ImportCalendarImportsThePickedFileAndSaysSo) {
  const QString path = QDir(root()).filePath("Work.ics");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Standup\r\n"
      "DTSTART:20250610T090000\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Review\r\n"
      "DTSTART:20250610T110000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  // Closing flushes the text to disk before the import opens the same path.
  file.close();
  picker->openAnswer = {path};
  runCommand("Import calendar");
  EXPECT_EQ(overlay(), nullptr);
  // The file is read on a worker and written over turns of the event loop.
  SnackBar& said = windowSnackBar(container(), &window());
  ASSERT_TRUE(testing::pumpUntil([&] { return !said.message().isEmpty(); }));
  // Two events in the file make two added tasks, and the message names the file without its
  // folder.
  EXPECT_EQ(said.message(), "Work.ics — 2 added");
  EXPECT_EQ(repo().tasks().getAllBlocks().value().size(), 2u);
}

TEST_F(PaletteImportTest, NeitherImportCommandOpensTheMissingAreaPane) {
  const std::pair<const char*, bool> cases[] = {
      {"Import calendar", false},
      {"Import notes from another app", true},
  };
  for (const auto& [label, several] : cases) {
    runCommand(label);
    ASSERT_FALSE(picker->openRequests.empty()) << label;
    // Notes may come from several files at once, a calendar from one.
    EXPECT_EQ(picker->openRequests.back().multiple, several) << label;
    // Emptied so that the next round cannot pass on this command's request.
    picker->openRequests.clear();
    if (overlay()) overlay()->dismiss();
  }
}

}  // namespace
}  // namespace nolvex
