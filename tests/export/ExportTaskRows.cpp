/*
 * Makes task rows with predictable fields for the export tests, and hands text to a Python child
 * process so that an outside reader can judge it. Row times are local, so the zone in force
 * decides which instant they name. The Python call blocks until the script ends or its wait runs
 * out.
 */
#include "ExportTaskRows.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace nolvex::testing {

QDateTime localAt(int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(2025, month, day), QTime(hour, minute, second));
}

TaskBlock exportTask(const QString& id, const QString& title, const QDateTime& start,
                     int minutes) {
  TaskBlock row;
  row.id = id;
  row.title = title;
  row.colorValue = qint64{0xFF2196F3};
  row.start = start;
  row.end = start.addSecs(qint64{minutes} * 60);
  row.originalPlannedSeconds = qint64{minutes} * 60;
  row.state = QStringLiteral("upcoming");
  row.rootTaskId = id;
  row.createdAt = start;
  row.updatedAt = start;
  return row;
}

QByteArray runPython(const QString& script, const QByteArray& input) {
  // Debian's interpreter, with the YAML module of its python3-yaml package.
  const QString debianPython = QStringLiteral("/usr/bin/python3");
  const QString program =
      QFileInfo::exists(debianPython) ? debianPython : QStringLiteral("python3");
  QProcess python;
  python.start(program, {QStringLiteral("-c"), script});
  if (!python.waitForStarted(30'000)) {
    ADD_FAILURE() << "python3 did not start";
    return {};
  }
  python.write(input);
  // Closing the channel gives the script its end of input; a script that reads standard input to
  // the end would otherwise keep waiting.
  python.closeWriteChannel();
  python.waitForFinished(60'000);
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return python.readAllStandardOutput();
}

}  // namespace nolvex::testing
