#pragma once
// The planner installed with `cmake --install` into a temporary prefix, once per test program,
// and the programs the install tests run on it.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace nolvex::testing {

// The prefix the planner was installed into; empty when the install failed (installLog() says
// why).
QString installedPrefix();
QString installLog();

struct ProgramRun {
  bool finished = false;
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs a program to its end (at most 30 s) in the given environment.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment =
                          QProcessEnvironment::systemEnvironment());

// The environment without anything that points the loader at other libraries.
QProcessEnvironment plainLoaderEnvironment();

}  // namespace nolvex::testing
