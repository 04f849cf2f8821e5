#pragma once
// Diagnostic lines on stderr: "Nolvex: <lower-case phrase> — <error>".

#include <QString>
#include <QStringList>

namespace nolvex {

// The text of a diagnostic line, with an optional stack-trace tail on the lines after it.
QString diagnosticText(const QString& phrase, const QString& error,
                       const QStringList& stackTail = {});

void printDiagnostic(const QString& phrase, const QString& error,
                     const QStringList& stackTail = {});

// Prints a whole line as given, for the few diagnostics with a prefix of their own.
void printDiagnosticLine(const QString& line);

}  // namespace nolvex
