/*
 * Builds an iCalendar text: the calendar's opening lines, one VEVENT per scheduled row in start
 * order, and the closing line. Every line goes through appendIcsLine for its CR LF, and the lines
 * that carry a row's own text are folded first.
 */
#include "models/export/IcsExport.h"

#include "models/export/ExportRowOrder.h"
#include "utils/export/IcsText.h"

namespace nolvex {
namespace {

const QString kIcsLineEnd = QStringLiteral("\r\n");

void appendIcsLine(QString& out, const QString& line) {
  out += line;
  out += kIcsLineEnd;
}

// The title is trimmed before the test, so one of spaces only becomes "Untitled" as well.
QString icsTitleOf(const TaskBlock& row) {
  const QString title = row.title.trimmed();
  return title.isEmpty() ? QStringLiteral("Untitled") : title;
}

}  // namespace

QString buildIcs(const std::vector<TaskBlock>& rows, const QDateTime& now) {
  QString out;
  out.reserve(static_cast<qsizetype>(rows.size()) * 256 + 128);
  appendIcsLine(out, QStringLiteral("BEGIN:VCALENDAR"));
  appendIcsLine(out, QStringLiteral("VERSION:2.0"));
  appendIcsLine(out, QStringLiteral("PRODID:-//Nolvex//Timeline Export//EN"));
  appendIcsLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
  // Made once before the loop, so all events carry the same stamp.
  const QString stamp = QStringLiteral("DTSTAMP:") + icsDateTime(now, true);
  for (const TaskBlock* row : rowsByStart(rows)) {
    if (row->unscheduled) continue;
    appendIcsLine(out, QStringLiteral("BEGIN:VEVENT"));
    appendIcsLine(out, foldIcsLine(QStringLiteral("UID:") + row->id + QStringLiteral("@tarpin")));
    appendIcsLine(out, stamp);
    appendIcsLine(out, QStringLiteral("DTSTART:") + icsDateTime(row->start));
    appendIcsLine(out, QStringLiteral("DTEND:") + icsDateTime(row->end));
    // Escaping comes before folding: folding puts in line breaks that belong to the format, and a
    // later escape would treat them as part of the title.
    appendIcsLine(out, foldIcsLine(QStringLiteral("SUMMARY:") + escapeIcsText(icsTitleOf(*row))));
    const QString description = row->description.trimmed();
    if (!description.isEmpty()) {
      appendIcsLine(out, foldIcsLine(QStringLiteral("DESCRIPTION:") + escapeIcsText(description)));
    }
    appendIcsLine(out, QStringLiteral("END:VEVENT"));
  }
  appendIcsLine(out, QStringLiteral("END:VCALENDAR"));
  return out;
}

}  // namespace nolvex
