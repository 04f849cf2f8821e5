/*
 * Drives the JSON export through the command palette with a prepared save path, waits for the
 * export time to appear in the stored stats, then reads the file back and compares it with the
 * captured tasks.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/Json.h"
#include "journeys/Journey.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

class ExportJourney : public Journey {
 protected:
  std::optional<QDateTime> lastExported() {
    const auto stats = container().read(taskRepositoryProvider)->settings().appStats();
    // A failed read and a missing stats row both come back as nullopt, the same as never exported.
    return stats && *stats ? (*stats)->lastExportedAt : std::nullopt;
  }
};

// The whole timeline exported as JSON from the palette: the file holds every task, and the
// planner stamps the export once the file is written.
TEST_F(ExportJourney, EveryTaskGoesIntoTheJsonFileAndTheExportIsStamped) {
  capture(QStringLiteral("Water the plants 11am for 30m"));
  capture(QStringLiteral("Call the plumber 2pm"));
  ASSERT_EQ(tasks().size(), 2u);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("timeline.json"));
  filePicker().saveAnswer = path;
  // Were a stamp already present, the wait below would end at once and prove nothing.
  ASSERT_FALSE(lastExported());

  runCommand(QStringLiteral("Export everything as JSON"));
  ASSERT_TRUE(pumpUntil([&] { return lastExported().has_value(); }, 20000));

  ASSERT_EQ(filePicker().saveRequests.size(), 1u);
  EXPECT_TRUE(filePicker().saveRequests.front().suggestedName.endsWith(QStringLiteral(".json")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const Json exported = Json::parse(file.readAll().toStdString());
  ASSERT_EQ(exported.size(), 2u);
  EXPECT_EQ(exported[0]["title"], "Water the plants");
  EXPECT_EQ(exported[1]["title"], "Call the plumber");
  // Exact equality holds only while the test clock stands still between stamping and this check.
  EXPECT_EQ(lastExported(), clock().now());
}

}  // namespace
}  // namespace nolvex::testing
