#include <gtest/gtest.h>

#include <QProcess>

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

}  // namespace
}  // namespace nolvex
