#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QProcess>
#include <functional>

#include "PlannerOnDisplay.h"
#include "X11Session.h"

namespace nolvex {
namespace {

// One value read from the planner's database while it runs (read-only, beside its connection);
// empty when the file or the row is not there yet.
QString readValue(const QString& file, const char* sql) {
  sqlite3* db = nullptr;
  QString value;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Waits on the running program until the check holds (at most 20 s), trying again in between.
bool waitFor(QProcess& planner, const std::function<bool()>& check,
             const std::function<void()>& again = {}) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < 20000 && planner.state() == QProcess::Running) {
    if (check()) return true;
    if (again) again();
    planner.waitForFinished(300);
  }
  return check();
}

// The installed program on a fresh desktop, driven only by its keyboard: the welcome tour closes
// with Escape, Ctrl+N captures a task, and the first → nudges it; the file holds both.
TEST(InstalledJourneyTest, AFreshStartCapturesATaskFromTheKeyboardAndTheArrowNudgesIt) {
  testing::PlannerOnDisplay session(QStringLiteral("1600x1000x24"));
  ASSERT_TRUE(session.problem().isEmpty()) << session.problem().toStdString();
  QProcess& planner = session.process();
  QStringList windows;
  ASSERT_TRUE(session.waitForWindow(QStringLiteral("Nolvex|nolvex"), &windows))
      << windows.join(u',').toStdString() << planner.readAllStandardError().toStdString();
  testing::X11Keyboard keys(session.display());
  ASSERT_TRUE(keys.connected());
  const QString file = session.supportFolder() + QStringLiteral("/tarpin.sqlite");

  // The tour shows once the planner has read its settings; Escape closes it and it is then
  // stored as seen.
  EXPECT_TRUE(waitFor(
      planner,
      [&] {
        return readValue(file, "SELECT companion_json FROM \"app_stats\"")
            .contains(QStringLiteral("guideSeen"));
      },
      [&] { keys.chord({XK_Escape}); }))
      << "the welcome tour did not close";

  keys.chord({XK_Control_L, XK_n});
  planner.waitForFinished(500);
  keys.type(QStringLiteral("Water the plants 11am"));
  keys.chord({XK_Return});
  const char* startOfTask =
      "SELECT \"start\" FROM \"task_blocks\" WHERE \"title\" = 'Water the plants'";
  ASSERT_TRUE(waitFor(planner, [&] { return !readValue(file, startOfTask).isEmpty(); }))
      << "no task was captured\n" << planner.readAllStandardError().toStdString();
  const QString captured = readValue(file, startOfTask);

  keys.chord({XK_Right});
  EXPECT_TRUE(waitFor(planner, [&] {
    const QString now = readValue(file, startOfTask);
    return !now.isEmpty() && now.toLongLong() > captured.toLongLong();
  })) << "the first arrow did not nudge the new task";

  ASSERT_EQ(planner.state(), QProcess::Running) << planner.readAllStandardError().toStdString();
  planner.terminate();
  ASSERT_TRUE(planner.waitForFinished(15000));
  EXPECT_EQ(planner.exitCode(), 0);
}

}  // namespace
}  // namespace nolvex
