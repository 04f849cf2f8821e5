#pragma once
// Task rows made in memory for the export builders, and the small readers their tests share.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <ostream>

#include "data/tables/TaskBlocks.h"

namespace nolvex::testing {

// Local wall-clock time on a day of 2025.
QDateTime localAt(int month, int day, int hour, int minute, int second = 0);

// An upcoming task of that title from the start for the given minutes, planned for that length,
// its own root, created and updated at the start.
TaskBlock exportTask(const QString& id, const QString& title, const QDateTime& start,
                     int minutes = 60);

// Runs Debian's Python 3 on the script with the input on standard input; the standard output,
// or a failure of the test when the script fails.
QByteArray runPython(const QString& script, const QByteArray& input);

}  // namespace nolvex::testing

// Export texts are shown as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
