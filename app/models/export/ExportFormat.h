#pragma once
// The four formats the timeline is exported in, with each one's builder and file extension.

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <vector>

#include "core/Result.h"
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
  // Writes the same text into the file as UTF-8 bytes; the JSON is written as bytes from the
  // start, a piece at a time while the rest is still being made, and stops early when the watch
  // is cancelled (a failure then, so that the file is not kept). A failure of the file's write
  // says why.
  static Status writeTo(QIODevice& file, ExportFormat format, const std::vector<TaskBlock>& rows,
                        const QDateTime& now, ClockCycle clock, const WorkWatch& watch = {});
};

}  // namespace nolvex
