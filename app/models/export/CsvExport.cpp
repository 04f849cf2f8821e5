/*
 * Builds the CSV text as a single string: the fixed header line, then one line per row, where
 * csvValuesOf flattens a row to strings and appendCsvLine joins them, passing each through
 * csvField. The header list and the value list are tied only by position, so a column added,
 * removed or moved in one must change in the other too.
 */
#include "models/export/CsvExport.h"

#include <QStringList>

#include "models/task/TaskBlockX.h"
#include "utils/export/CsvField.h"
#include "utils/export/LocalIsoTime.h"

namespace nolvex {
namespace {

const QStringList kCsvHeaders = {
    QStringLiteral("id"),          QStringLiteral("title"),
    QStringLiteral("start"),       QStringLiteral("end"),
    QStringLiteral("duration_minutes"), QStringLiteral("state"),
    QStringLiteral("completion"),  QStringLiteral("rating"),
    QStringLiteral("root_task_id"), QStringLiteral("is_split_segment"),
    QStringLiteral("recurrence_id"), QStringLiteral("group_id"),
    QStringLiteral("high_focus"),  QStringLiteral("description"),
    QStringLiteral("created_at"),  QStringLiteral("updated_at"),
};

QString csvFlag(bool on) {
  return on ? QStringLiteral("true") : QStringLiteral("false");
}

void appendCsvLine(QString& out, const QStringList& values) {
  bool firstValue = true;
  for (const QString& value : values) {
    if (!firstValue) out += QLatin1Char(',');
    out += csvField(value);
    firstValue = false;
  }
}

// An absent rating, recurrence or group gives an empty field, which keeps the later columns in
// place. For the duration, 09:00:00 to 09:45:50 is 2,750,000 ms and gives 45.
QStringList csvValuesOf(const TaskBlock& row) {
  return {
      row.id,
      row.title,
      localIsoTime(row.start),
      localIsoTime(row.end),
      // Whole minutes, truncated toward zero; negative when the end lies before the start.
      QString::number(row.start.msecsTo(row.end) / 60'000),
      BlockStateX::name(TaskBlockX::blockState(row)),
      QString::number(TaskBlockX::computedProgress(row), 'f', 2),
      row.rating ? QString::number(*row.rating) : QString(),
      row.rootTaskId,
      csvFlag(TaskBlockX::isSplitSegment(row)),
      row.recurrenceId.value_or(QString()),
      row.groupId.value_or(QString()),
      csvFlag(row.highFocus),
      row.description,
      localIsoTime(row.createdAt),
      localIsoTime(row.updatedAt),
  };
}

}  // namespace

QString buildCsv(const std::vector<TaskBlock>& rows) {
  QString out;
  out.reserve(static_cast<qsizetype>(rows.size()) * 200 + 200);
  appendCsvLine(out, kCsvHeaders);
  for (const TaskBlock& row : rows) {
    // The break goes before each row, so the last line has none after it and an empty list gives
    // the header alone.
    out += QLatin1String("\r\n");
    appendCsvLine(out, csvValuesOf(row));
  }
  return out;
}

}  // namespace nolvex
