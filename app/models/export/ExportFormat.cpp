/*
 * Maps each export format to its file extension and its builder, and writes the chosen text to a
 * device. For CSV, Markdown and iCalendar, writeTo takes the whole string from build and encodes
 * it, while JSON goes to the device piece by piece through writeJsonUtf8.
 */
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
    // Leaves the switch for the return below it, which also gives a value outside the enum a
    // result.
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

Status ExportFormatX::writeTo(QIODevice& file, ExportFormat format,
                              const std::vector<TaskBlock>& rows, const QDateTime& now,
                              ClockCycle clock, const WorkWatch& watch) {
  // A device may take fewer bytes than it was given, so a short write counts as a failure.
  const auto put = [&file](std::string_view bytes) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
  };
  bool written = false;
  if (format == ExportFormat::json) {
    written = writeJsonUtf8(rows, put, watch);
  } else {
    const QByteArray bytes = build(format, rows, now, clock).toUtf8();
    written = put(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  }
  if (written) return Status::success();
  // Asked before the device's error, because a cancelled JSON write also ends in false without the
  // device having failed.
  if (watch.cancelled()) return Status::failure(QStringLiteral("cancelled"));
  return Status::failure(file.errorString());
}

}  // namespace nolvex
