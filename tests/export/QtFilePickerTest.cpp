/*
 * Drives the real Qt file dialogs without a user. Each test first arms a timer that waits for a
 * modal file dialog, then makes the blocking picker call; the timer fires inside the dialog's own
 * event loop, checks the dialog and closes it. The order matters: armed after the call, the answer
 * would never come, because the call returns only once the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "desktop/QtFilePicker.h"

namespace nolvex {
namespace {

// Answers the next file dialog that opens: looks at it, then lets the answer close it.
void answerNextDialog(std::function<void(QFileDialog&)> answer) {
  auto* poll = new QTimer();
  QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Stopped before the answer runs, so one dialog is answered only once. The timer is deleted
    // later because its own signal is still being handled here.
    poll->stop();
    poll->deleteLater();
    answer(*dialog);
  });
  poll->start(10);
}

TEST(QtFilePickerTest, TheSaveDialogHasTheTitleOneExtensionAndAddsIt) {
  QTemporaryDir folder;
  answerNextDialog([&folder](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Export Nolvex timeline");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"ICS file (*.ics)"});
    EXPECT_EQ(dialog.defaultSuffix(), "ics");
    dialog.setDirectory(folder.path());
    // The name has no extension, so the "mine.ics" expected below can only come from the default
    // suffix.
    dialog.selectFile(QDir(folder.path()).filePath("mine"));
    // accept is protected in QFileDialog but public in QDialog; being virtual, it still runs the
    // file dialog's version.
    static_cast<QDialog&>(dialog).accept();
  });
  QString chosen = QStringLiteral("<no answer>");
  plugins::QtFilePicker().saveFile(
      SaveDialogRequest{"Export Nolvex timeline", "../elsewhere/nolvex-export-2025-03-03.ics",
                        "ics"},
      [&chosen](const QString& path) { chosen = path; });
  EXPECT_EQ(chosen, QDir(folder.path()).filePath("mine.ics"));
  EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the dialog writes nothing itself";
}

TEST(QtFilePickerTest, TheSaveDialogSuggestsOnlyTheNameAndCancelGivesNothing) {
  answerNextDialog([](QFileDialog& dialog) {
    EXPECT_EQ(dialog.selectedFiles().value(0).section(u'/', -1), "nolvex-export-2025-03-03.md");
    EXPECT_EQ(dialog.directory(), QDir::home());
    dialog.reject();
  });
  // The start value tells a callback that never ran from one that ran with an empty path, which is
  // what a cancel gives.
  QString chosen = QStringLiteral("<no answer>");
  plugins::QtFilePicker().saveFile(
      SaveDialogRequest{"Export", "/tmp/nolvex-export-2025-03-03.md", "md"},
      [&chosen](const QString& path) { chosen = path; });
  EXPECT_EQ(chosen, QString());
}

TEST(QtFilePickerTest, TheOpenDialogFiltersByItsExtensionsAndMayTakeSeveral) {
  EXPECT_EQ(plugins::QtFilePicker::nameFilter(QStringList{"json", "csv"}), "Files (*.json *.csv)");
  EXPECT_EQ(plugins::QtFilePicker::nameFilter(QStringList{}), QString());
  answerNextDialog([](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Import calendar");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Files (*.ics *.ical)"});
    dialog.reject();
  });
  QStringList chosen{"<no answer>"};
  plugins::QtFilePicker().openFiles(OpenDialogRequest{"Import calendar", {"ics", "ical"}, true},
                                    [&chosen](const QStringList& paths) { chosen = paths; });
  EXPECT_TRUE(chosen.isEmpty());
}

}  // namespace
}  // namespace nolvex
