/*
 * Carries PDF bytes to external command-line tools and back, and turns page content into a JSON
 * layout dump that tests can query. The text, JSON and image helpers all go through runPdfTool,
 * which owns the temporary file and the process. The dump helpers run the layout without writing a
 * PDF, then walk the resulting item tree.
 */
#include "PdfTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

#include "core/Ids.h"
#include "utils/export/pdf/layout/PdfDocumentLayout.h"
#include "utils/export/pdf/layout/PdfLayoutDump.h"

namespace nolvex::testing {

// The temporary file must outlive the process, since its removal is tied to this scope. A failed
// write, a program that cannot start or a run past 60 seconds gives the default result, whose exit
// code is -1.
PdfToolRun runPdfTool(const QString& program, const QStringList& arguments, const QByteArray& pdf) {
  QTemporaryFile file;
  file.setFileTemplate(QDir::tempPath() + QStringLiteral("/nolvex-pdf-XXXXXX.pdf"));
  if (!file.open() || file.write(pdf) != pdf.size()) return {};
  // Qt buffers the write, so the tool could read a short file without this.
  file.flush();
  QStringList filled = arguments;
  filled.replaceInStrings(QStringLiteral("{pdf}"), file.fileName());
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, filled);
  if (!process.waitForFinished(60000)) return {};
  const QByteArray bytes = process.readAll();
  return {process.exitCode(), bytes, QString::fromUtf8(bytes)};
}

QString pdfText(const QByteArray& pdf, bool keepLayout) {
  QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (keepLayout) arguments << QStringLiteral("-layout");
  arguments << QStringLiteral("{pdf}") << QStringLiteral("-");
  return runPdfTool(QStringLiteral("pdftotext"), arguments, pdf).output;
}

Json qpdfJson(const QByteArray& pdf) {
  const PdfToolRun run =
      runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("{pdf}")}, pdf);
  return parseJson(run.output);
}

QImage renderedPdfPage(const QByteArray& pdf, int dotsPerInch) {
  const PdfToolRun run = runPdfTool(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-r"), QString::number(dotsPerInch),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("{pdf}")},
                                    pdf);
  // PNG data is binary, so the raw bytes are decoded rather than the text; a failed run has none
  // and yields a null image.
  return QImage::fromData(run.bytes);
}

Json pdfLayoutOf(const PdfContent& content) {
  return pdfLayoutDump(layoutPdfContent(content));
}

namespace {

// Depth first, a parent ahead of its children, which keeps the dump's order. The contains check
// matters because reading a missing key of a const Json is undefined.
void collectDumpedItems(const Json& items, const std::string& kind, std::vector<Json>& found) {
  for (const Json& item : items) {
    if (item.value("kind", "") == kind) found.push_back(item);
    if (item.contains("items")) collectDumpedItems(item["items"], kind, found);
  }
}

}  // namespace

std::vector<Json> dumpedItems(const Json& page, const std::string& kind) {
  std::vector<Json> found;
  collectDumpedItems(page["items"], kind, found);
  return found;
}

std::string dumpedText(const Json& page) {
  std::string text;
  for (const Json& item : dumpedItems(page, "text")) {
    if (!text.empty()) text += ' ';
    text += item["text"].get<std::string>();
  }
  return text;
}

TaskBlock timelineTask(const QString& title, const QDateTime& start, const QDateTime& end,
                       const QString& state, std::optional<qint64> rating) {
  TaskBlock task;
  task.id = newId();
  task.title = title;
  task.start = start;
  task.end = end;
  task.state = state;
  task.rating = rating;
  return task;
}

TaskBlock unscheduledTask(const QString& title) {
  // The half hour is only a placeholder.
  TaskBlock task = timelineTask(title, QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                QDateTime(QDate(2025, 3, 1), QTime(0, 30)));
  task.unscheduled = true;
  return task;
}

}  // namespace nolvex::testing
