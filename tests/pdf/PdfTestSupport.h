#pragma once
// What the PDF tests share: running the PDF command-line tools on produced bytes, the layout
// dump of a document, and task rows for the timeline.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "data/tables/TaskBlocks.h"
#include "utils/export/pdf/layout/PdfElements.h"

namespace nolvex::testing {

struct PdfToolRun {
  int exitCode = -1;
  QByteArray bytes;  // standard output and error together
  QString output;    // the same as text
};

// Runs the program with the arguments, "{pdf}" standing for a temporary file of the bytes.
PdfToolRun runPdfTool(const QString& program, const QStringList& arguments, const QByteArray& pdf);

// pdftotext of the bytes as UTF-8, with the physical layout kept when asked.
QString pdfText(const QByteArray& pdf, bool keepLayout = false);
// qpdf --json of the bytes.
Json qpdfJson(const QByteArray& pdf);
// The first page rendered by poppler at the resolution (72 dots per inch: one pixel a point).
QImage renderedPdfPage(const QByteArray& pdf, int dotsPerInch = 72);

// The layout dump of the content.
Json pdfLayoutOf(const PdfContent& content);
// The items of a dumped page of one kind ("text", "shape", "mark", …), clips opened.
std::vector<Json> dumpedItems(const Json& page, const std::string& kind);
// The dumped text items of a page joined by spaces, in drawing order.
std::string dumpedText(const Json& page);

// A task row as the timeline reads it: upcoming, scheduled, not deleted.
TaskBlock timelineTask(const QString& title, const QDateTime& start, const QDateTime& end,
                       const QString& state = QStringLiteral("upcoming"),
                       std::optional<qint64> rating = std::nullopt);
TaskBlock unscheduledTask(const QString& title);

}  // namespace nolvex::testing
