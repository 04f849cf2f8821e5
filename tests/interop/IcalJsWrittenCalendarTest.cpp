// A calendar written by another program's serializer comes in: the published ical.js writer,
// run with the machine's Node.js, writes an event in another zone with a long folded UTF-8
// description, and the calendar reader takes it whole.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "models/calendar/IcsParser.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

TEST(IcalJsWrittenCalendarTest, AnEventInAnotherZoneWithALongDescriptionReadsWhole) {
  const QString writerFolder = qEnvironmentVariable("NOLVEX_ICS_READER_DIR");
  ASSERT_FALSE(writerFolder.isEmpty()) << "NOLVEX_ICS_READER_DIR names no writer folder";
  testing::ScopedTimeZone berlin("Europe/Berlin");
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("written.ics"));
  QProcess node;
  node.setWorkingDirectory(writerFolder);
  node.start(QStringLiteral("node"), {QStringLiteral("write_calendar.mjs"), path});
  ASSERT_TRUE(node.waitForFinished(120'000));
  ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto text = readIcsBytes(file.readAll());
  ASSERT_TRUE(text);
  const IcsParseResult result = parseIcs(*text);
  ASSERT_EQ(result.events.size(), 1);
  const IcsEvent& event = result.events[0];
  EXPECT_EQ(event.title, QString::fromUtf8("Réunion planning"));
  EXPECT_EQ(event.start, QDateTime(QDate(2025, 3, 3), QTime(15, 0)));
  EXPECT_EQ(event.start.secsTo(event.end), 3600);
  const QString expected = QString(100, QChar(0x00E9)) + QString::fromUtf8("日本語").repeated(50) +
                           QString(50, QChar(0x00DF));
  EXPECT_EQ(event.description, expected);
}

}  // namespace
}  // namespace nolvex
