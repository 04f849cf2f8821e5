#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

// The installed program, started as a user would on a fresh desktop session, opens its window.
TEST(InstalledWindowTest, TheInstalledProgramOpensAWindowTitledNolvex) {
  const QString prefix = testing::installedPrefix();
  ASSERT_FALSE(prefix.isEmpty()) << testing::installLog().toStdString();
  testing::VirtualDisplay display;
  ASSERT_FALSE(display.display().isEmpty()) << "Xvfb did not start";
  testing::PrivateSessionBus bus;
  ASSERT_FALSE(bus.firstLine().isEmpty()) << "dbus-daemon did not start";

  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString runtime = home.path() + QStringLiteral("/runtime");
  ASSERT_TRUE(QDir().mkpath(runtime));
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment environment = testing::plainLoaderEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display.display());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.firstLine());
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    environment.remove(QString::fromLatin1(folder));
  }

  QProcess planner;
  planner.setProcessEnvironment(environment);
  planner.start(prefix + QStringLiteral("/bin/nolvex"), {});
  ASSERT_TRUE(planner.waitForStarted(5000));
  QStringList titles;
  QElapsedTimer elapsed;
  elapsed.start();
  // Titled "Nolvex", and of the class instance "nolvex", by which X11 desktops match it to its
  // desktop entry.
  const QString expected = QStringLiteral("Nolvex|nolvex");
  while (!titles.contains(expected) && elapsed.elapsed() < 30000 &&
         planner.state() == QProcess::Running) {
    // Waiting on the process (not sleeping) notices an early exit and keeps what it printed.
    planner.waitForFinished(100);
    titles = shownWindows(display.display());
  }
  EXPECT_TRUE(titles.contains(expected))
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
