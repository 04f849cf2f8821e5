#pragma once
// The four formats the timeline is exported in, with each one's builder and file extension.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "utils/WorkWatch.h"
#include "utils/format/ClockPreference.h"

namespace nolvex {

enum class ExportFormat { json, csv, markdown, ics };

struct ExportFormatX {
  // "json", "csv", "md" or "ics".
  static QString extension(ExportFormat format);
  // The format's text of the rows. `now` is the export moment (the calendar's stamp), `clock`
  // the clock on which the readable document writes its times.
  static QString build(ExportFormat format, const std::vector<TaskBlock>& rows,
                       const QDateTime& now, ClockCycle clock);
  // The same text as the UTF-8 bytes of the file; the JSON is written as bytes from the start,
  // and stops early with nothing when the watch is cancelled.
  static QByteArray buildBytes(ExportFormat format, const std::vector<TaskBlock>& rows,
                               const QDateTime& now, ClockCycle clock, const WorkWatch& watch = {});
};

}  // namespace nolvex
