#pragma once
// Servers a test starts for itself and stops when done: a private D-Bus session bus and a
// virtual X display, and a run of the test program itself on such a display.

#include <QProcess>
#include <QString>

namespace nolvex::testing {

// Starts the program and reads the first line it prints; empty when it could not be started.
class LineServer {
 public:
  LineServer(const QString& program, const QStringList& arguments);
  ~LineServer();
  LineServer(const LineServer&) = delete;
  LineServer& operator=(const LineServer&) = delete;

  const QString& firstLine() const { return line_; }

 private:
  QProcess process_;
  QString line_;
};

// dbus-daemon on a bus of its own; firstLine() is the bus address.
class PrivateSessionBus : public LineServer {
 public:
  PrivateSessionBus();
};

// Xvfb on the first free display; display() is ":N", empty when Xvfb is missing. It never resets:
// by default the server resets whenever its last client leaves, and a program connecting during
// that reset (a test polling the window list connects and leaves over and over) is turned away.
class VirtualDisplay : public LineServer {
 public:
  // The screen as Xvfb takes it: width x height x depth.
  explicit VirtualDisplay(const QString& screen = QStringLiteral("640x480x24"));
  QString display() const;
};

// What a run of this test program on a virtual display printed.
struct DisplayRun {
  bool ran = false;  // false without Xvfb
  bool finished = false;
  int exitCode = -1;
  QString output;

  // It finished in time with success, having run one test that passed and none skipped.
  bool passedOneTest() const;
};

// Runs this test program again on a fresh virtual display with the X11 platform, limited to the
// tests matching the filter, and waits up to a minute for it.
DisplayRun runOnVirtualDisplay(const QString& gtestFilter);

}  // namespace nolvex::testing
