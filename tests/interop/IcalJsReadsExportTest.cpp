// The calendar export as another calendar program meets it: the published ical.js parser, run
// with the machine's Node.js, reads an export of 50 awkward tasks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/Json.h"
#include "models/export/IcsExport.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

// Where the test set-up installed the parser next to the reading script.
QString readerFolder() {
  // An unset variable gives an empty string, which the test checks for before it starts Node.js.
  return qEnvironmentVariable("NOLVEX_ICS_READER_DIR");
}

// Runs the reading script on the exported file and returns the JSON it prints. On a timeout the
// result is an empty Json, which the caller's is_object() check stops.
Json readWithIcalJs(const QString& icsPath) {
  QProcess node;
  // The script is named without a folder, so it is found only from this working directory.
  node.setWorkingDirectory(readerFolder());
  node.start(QStringLiteral("node"), {QStringLiteral("read_calendar.mjs"), icsPath});
  // Also false when the process could not be started, for instance with no node on the path.
  if (!node.waitForFinished(120'000)) {
    node.kill();
    ADD_FAILURE() << "the reader did not finish within two minutes";
    return {};
  }
  EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
  const QByteArray out = node.readAllStandardOutput();
  QString error;
  // The view points into out, which therefore has to stay alive and unchanged until parsing is
  // done.
  Json parsed = parseJson(std::string_view(out.constData(), static_cast<size_t>(out.size())), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString() << ": " << out.toStdString();
  return parsed;
}

// Fifty tasks whose titles and descriptions hold every character the escaping must handle.
std::vector<TaskBlock> awkwardTasks() {
  // The last piece holds 90 two-byte characters and a four-byte emoji, so lines folded by byte
  // length are likely to need a break next to a multi-byte character.
  const QStringList pieces = {"Lunch, then; coffee", "C:\\path\\to\\file", "two\nlines",
                              "Party 🎉🥳 time",       QString(200, QLatin1Char('L')),
                              "  padded  ",          "colon: semi; comma, back\\slash",
                              QString(90, QChar(0x00E9)) + "😀" + QString(90, QLatin1Char('x'))};
  std::vector<TaskBlock> tasks;
  const QDateTime first(QDate(2025, 3, 3), QTime(9, 0));
  for (int i = 0; i < 50; ++i) {
    TaskBlock task;
    task.id = QStringLiteral("task-%1").arg(i);
    task.title = pieces[i % pieces.size()] + QStringLiteral(" #%1").arg(i);
    // Every third task has no description. The others take the piece three places on, so title and
    // description differ: task 1 has the path as its title and the 200 L's as its description.
    task.description = i % 3 == 0 ? QString() : pieces[(i + 3) % pieces.size()] + "\r\nend";
    // Starts are 90 minutes apart and tasks last 45, so none overlap: task 1 runs from 10:30 to
    // 11:15.
    task.start = first.addSecs(qint64{i} * 5400);
    task.end = task.start.addSecs(45 * 60);
    // Tasks 6, 13, 20, 27, 34, 41 and 48 are unscheduled, which leaves 43 to export.
    task.unscheduled = i % 7 == 6;
    tasks.push_back(task);
  }
  return tasks;
}

TEST(IcalJsReadsExportTest, ThePublishedParserReadsEveryEventBack) {
  ASSERT_FALSE(readerFolder().isEmpty()) << "NOLVEX_ICS_READER_DIR names no reader folder";
  // Set before the tasks are built, because their times are local times.
  testing::ScopedTimeZone kolkata("Asia/Kolkata");
  const std::vector<TaskBlock> tasks = awkwardTasks();
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("timeline.ics"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(buildIcs(tasks, QDateTime::currentDateTimeUtc()).toUtf8());
  file.close();

  const Json read = readWithIcalJs(path);
  ASSERT_TRUE(read.is_object());
  EXPECT_EQ(read["version"], "2.0");
  const Json& events = read["events"];
  // The pointers refer into tasks, which is const and so cannot move its elements.
  std::vector<const TaskBlock*> scheduled;
  for (const TaskBlock& task : tasks) {
    if (!task.unscheduled) scheduled.push_back(&task);
  }
  ASSERT_EQ(events.size(), scheduled.size());
  for (size_t i = 0; i < scheduled.size(); ++i) {
    const TaskBlock& task = *scheduled[i];
    const Json& event = events[i];
    EXPECT_EQ(event["uid"], toUtf8(task.id + "@tarpin"));
    // The export trims the ends only: task 5 comes back as "padded", three spaces and "#5".
    EXPECT_EQ(event["summary"], toUtf8(task.title.trimmed())) << task.id.toStdString();
    // Line breaks are read back as a single \n, so the \r\n in the source text is reduced to
    // match.
    const QString description = task.description.trimmed().replace("\r\n", "\n");
    if (description.isEmpty()) {
      EXPECT_TRUE(event["description"].is_null()) << task.id.toStdString();
    } else {
      EXPECT_EQ(event["description"], toUtf8(description)) << task.id.toStdString();
    }
    EXPECT_EQ(event["stamp"], events[0]["stamp"]);
    const QDateTime start = task.start.toLocalTime();
    // Times are written without a zone, so the parser calls them floating and returns the
    // wall-clock digits as they stand.
    EXPECT_EQ(event["start"]["digits"],
              Json::array({start.date().year(), start.date().month(), start.date().day(),
                           start.time().hour(), start.time().minute(), start.time().second()}));
    EXPECT_EQ(event["start"]["zone"], "floating");
    EXPECT_EQ(event["end"]["zone"], "floating");
  }
}

}  // namespace
}  // namespace nolvex
