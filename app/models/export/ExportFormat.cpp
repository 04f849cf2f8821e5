#include "models/export/ExportFormat.h"

#include "models/export/CsvExport.h"
#include "models/export/IcsExport.h"
#include "models/export/JsonExport.h"
#include "models/export/MarkdownExport.h"

namespace nolvex {

QString ExportFormatX::extension(ExportFormat format) {
  switch (format) {
    case ExportFormat::json:
      return QStringLiteral("json");
    case ExportFormat::csv:
      return QStringLiteral("csv");
    case ExportFormat::markdown:
      return QStringLiteral("md");
    case ExportFormat::ics:
      break;
  }
  return QStringLiteral("ics");
}

QString ExportFormatX::build(ExportFormat format, const std::vector<TaskBlock>& rows,
                             const QDateTime& now, ClockCycle clock) {
  switch (format) {
    case ExportFormat::json:
      return buildJson(rows);
    case ExportFormat::csv:
      return buildCsv(rows);
    case ExportFormat::markdown:
      return buildMarkdown(rows, clock);
    case ExportFormat::ics:
      break;
  }
  return buildIcs(rows, now);
}

QByteArray ExportFormatX::buildBytes(ExportFormat format, const std::vector<TaskBlock>& rows,
                                     const QDateTime& now, ClockCycle clock,
                                     const WorkWatch& watch) {
  if (format == ExportFormat::json) return buildJsonUtf8(rows, watch);
  return build(format, rows, now, clock).toUtf8();
}

}  // namespace nolvex
