#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <csignal>

#include "PlannerOnDisplay.h"

namespace nolvex {
namespace {

// The installed program, started as a user would on a fresh desktop session, opens its window.
TEST(InstalledWindowTest, TheInstalledProgramOpensAWindowTitledNolvex) {
  testing::PlannerOnDisplay session(QStringLiteral("640x480x24"));
  ASSERT_TRUE(session.problem().isEmpty()) << session.problem().toStdString();
  QProcess& planner = session.process();
  QStringList titles;
  // Titled "Nolvex", and of the class instance "nolvex", by which X11 desktops match it to its
  // desktop entry.
  EXPECT_TRUE(session.waitForWindow(QStringLiteral("Nolvex|nolvex"), &titles))
      << titles.join(QStringLiteral(", ")).toStdString() << "\n"
      << planner.readAllStandardError().toStdString();

  // A session logout ends the run cleanly.
  ASSERT_EQ(planner.state(), QProcess::Running) << "the planner ended on its own";
  planner.terminate();
  ASSERT_TRUE(planner.waitForFinished(15000));
  EXPECT_EQ(planner.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(planner.exitCode(), 0);
}

// A logout or Ctrl+C while a file dialog is open (here the palette's "Import calendar") ends the
// installed program as cleanly as without one.
TEST(InstalledWindowTest, ASignalWhileAFileDialogIsOpenEndsTheProgramCleanly) {
  for (const int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    testing::PlannerOnDisplay planner(QStringLiteral("640x480x24"));
    ASSERT_TRUE(planner.problem().isEmpty()) << planner.problem().toStdString();
    QStringList titles;
    ASSERT_TRUE(planner.waitForWindow(QStringLiteral("Nolvex|nolvex"), &titles))
        << titles.join(QStringLiteral(", ")).toStdString();
    // The palette's "Import calendar", typed as a user would; the first start's tour may take
    // the first keys, so Escape goes first and the whole is tried again until the dialog shows.
    const QString dialog = QStringLiteral("Import calendar — Nolvex|nolvex");
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
      planner.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--name"), QStringLiteral("^Nolvex$"),
                       QStringLiteral("windowfocus"), QStringLiteral("--sync")});
      for (const QStringList& keys :
           {QStringList{QStringLiteral("key"), QStringLiteral("Escape")},
            QStringList{QStringLiteral("key"), QStringLiteral("ctrl+k")},
            QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                        QStringLiteral("Import calendar")},
            QStringList{QStringLiteral("key"), QStringLiteral("Return")}}) {
        planner.xdotool(keys);
        QThread::msleep(400);
      }
      shown = planner.waitForWindow(dialog, &titles, 5000);
    }
    ASSERT_TRUE(shown) << titles.join(QStringLiteral(", ")).toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(planner.process().processId()), signalNumber), 0);
    ASSERT_TRUE(planner.process().waitForFinished(15000));
    const QString errors = QString::fromUtf8(planner.process().readAllStandardError());
    EXPECT_EQ(planner.process().exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(planner.process().exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("double free"))) << errors.toStdString();
  }
}

}  // namespace
}  // namespace nolvex
