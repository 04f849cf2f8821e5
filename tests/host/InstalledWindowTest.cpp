#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "InstalledTree.h"
#include "support/HelperProcesses.h"

namespace nolvex {
namespace {

QString textProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, property, type, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &free);
  if (!reply || reply->type != type) return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
                            nullptr),
      &free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The mapped top-level windows on the display, as "<title>|<class instance>".
QStringList shownWindows(const QString& display) {
  QStringList titles;
  xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return titles;
  }
  const xcb_atom_t netName = atomNamed(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr), &free);
  if (tree) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
          xcb_get_window_attributes_reply(
              connection, xcb_get_window_attributes(connection, children[i]), nullptr),
          &free);
      if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
      const QString title = textProperty(connection, children[i], netName, utf8);
      const QString instance =
          textProperty(connection, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)
              .section(QChar(u'\0'), 0, 0);
      if (!title.isEmpty()) titles << title + QLatin1Char('|') + instance;
    }
  }
  xcb_disconnect(connection);
  return titles;
}

// The installed program on its own display and session bus, with a fresh home, as a user starts
// it on a new desktop session.
class InstalledPlanner {
 public:
  InstalledPlanner() {
    prefix_ = testing::installedPrefix();
    if (prefix_.isEmpty() || display_.display().isEmpty() || bus_.firstLine().isEmpty()) return;
    const QString runtime = home_.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment_ = testing::plainLoaderEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), display_.display());
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.firstLine());
    environment_.insert(QStringLiteral("HOME"), home_.path());
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    for (const char* folder :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      environment_.remove(QString::fromLatin1(folder));
    }
    process_.setProcessEnvironment(environment_);
    process_.start(prefix_ + QStringLiteral("/bin/nolvex"), {});
    process_.waitForStarted(5000);
  }
  ~InstalledPlanner() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  // Why it could not start, or empty.
  QString problem() const {
    if (prefix_.isEmpty()) return testing::installLog();
    if (display_.display().isEmpty()) return QStringLiteral("Xvfb did not start");
    if (bus_.firstLine().isEmpty()) return QStringLiteral("dbus-daemon did not start");
    if (process_.state() != QProcess::Running) return process_.errorString();
    return QString();
  }
  // Waits until a window of that "<title>|<class instance>" is shown; the windows shown at the
  // end.
  QStringList waitForWindow(const QString& expected, int timeoutMs = 30000) {
    QStringList titles;
    QElapsedTimer elapsed;
    elapsed.start();
    while (!titles.contains(expected) && elapsed.elapsed() < timeoutMs &&
           process_.state() == QProcess::Running) {
      // Waiting on the process (not sleeping) notices an early exit and keeps what it printed.
      process_.waitForFinished(100);
      titles = shownWindows(display_.display());
    }
    return titles;
  }
  // Runs xdotool on the planner's display.
  int xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(15000)) return -1;
    return tool.exitCode();
  }
  QProcess& process() { return process_; }

 private:
  QString prefix_;
  testing::VirtualDisplay display_;
  testing::PrivateSessionBus bus_;
  QTemporaryDir home_;
  QProcessEnvironment environment_;
  QProcess process_;
};

// The installed program, started as a user would on a fresh desktop session, opens its window.
TEST(InstalledWindowTest, TheInstalledProgramOpensAWindowTitledNolvex) {
  InstalledPlanner planner;
  ASSERT_TRUE(planner.problem().isEmpty()) << planner.problem().toStdString();
  // Titled "Nolvex", and of the class instance "nolvex", by which X11 desktops match it to its
  // desktop entry.
  const QString expected = QStringLiteral("Nolvex|nolvex");
  const QStringList titles = planner.waitForWindow(expected);
  EXPECT_TRUE(titles.contains(expected)) << titles.join(QStringLiteral(", ")).toStdString() << "\n"
                                         << planner.process().readAllStandardError().toStdString();

  // A session logout ends the run cleanly.
  ASSERT_EQ(planner.process().state(), QProcess::Running) << "the planner ended on its own";
  planner.process().terminate();
  ASSERT_TRUE(planner.process().waitForFinished(15000));
  EXPECT_EQ(planner.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(planner.process().exitCode(), 0);
}

// A logout or Ctrl+C while a file dialog is open (here the palette's "Import calendar") ends the
// installed program as cleanly as without one.
TEST(InstalledWindowTest, ASignalWhileAFileDialogIsOpenEndsTheProgramCleanly) {
  for (const int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    InstalledPlanner planner;
    ASSERT_TRUE(planner.problem().isEmpty()) << planner.problem().toStdString();
    ASSERT_TRUE(planner.waitForWindow(QStringLiteral("Nolvex|nolvex"))
                    .contains(QStringLiteral("Nolvex|nolvex")));
    // The palette's "Import calendar", typed as a user would; the first start's tour may take
    // the first keys, so Escape goes first and the whole is tried again until the dialog shows.
    const QString dialog = QStringLiteral("Import calendar — Nolvex|nolvex");
    QStringList titles;
    for (int attempt = 0; attempt < 4 && !titles.contains(dialog); ++attempt) {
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
      titles = planner.waitForWindow(dialog, 5000);
    }
    ASSERT_TRUE(titles.contains(dialog)) << titles.join(QStringLiteral(", ")).toStdString();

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
