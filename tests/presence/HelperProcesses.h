#pragma once
// Servers a test starts for itself and stops when done: a private D-Bus session bus and a
// virtual X display.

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

// Xvfb on the first free display; display() is ":N", empty when Xvfb is missing.
class VirtualDisplay : public LineServer {
 public:
  VirtualDisplay();
  QString display() const;
};

}  // namespace nolvex::testing
