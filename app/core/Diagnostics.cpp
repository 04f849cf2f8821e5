/*
 * Builds diagnostic text, encodes it as UTF-8 and writes it to stderr, flushing after each call.
 */
#include "core/Diagnostics.h"

#include <cstdio>

namespace nolvex {

QString diagnosticText(const QString& phrase, const QString& error, const QStringList& stackTail) {
  QString text = QStringLiteral("Nolvex: ") + phrase + QStringLiteral(" — ") + error;
  for (const QString& frame : stackTail) text += QLatin1Char('\n') + frame;
  return text;
}

void printDiagnostic(const QString& phrase, const QString& error, const QStringList& stackTail) {
  printDiagnosticLine(diagnosticText(phrase, error, stackTail));
}

void printDiagnosticLine(const QString& line) {
  const QByteArray bytes = line.toUtf8();
  // The text goes through %s, so a percent sign in an error is printed and not read as a format.
  std::fprintf(stderr, "%s\n", bytes.constData());
  std::fflush(stderr);
}

}  // namespace nolvex
