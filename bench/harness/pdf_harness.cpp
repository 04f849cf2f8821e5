// Writes a sample PDF (the timeline of a few days, or a gallery of every element) and its
// layout as JSON, so the output can be opened, rendered with pdftoppm and looked at.
//
//   pdf_harness --out sample.pdf [--json layout.json]
//               [--sample timeline|long|gallery|task|form]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "PdfSamples.h"
#include "TaskPdfSamples.h"
#include "core/Diagnostics.h"
#include "core/Json.h"
#include "models/export/PdfExport.h"
#include "utils/export/pdf/PdfFileWriter.h"
#include "utils/export/pdf/layout/PdfDocumentLayout.h"
#include "utils/export/pdf/layout/PdfLayoutDump.h"

namespace nolvex {
namespace {

// Builds one sample's PdfContent, lays it out with layoutPdfContent, and hands that single layout
// both to the JSON dump and to the PDF writer, so the two outputs describe the same pages. The
// sample name selects the content, and both outputs pass through one file helper that reports
// failure as a diagnostic and a false result. The exit code is 0 only once the PDF itself has been
// written.
bool writeHarnessFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Comparing the written count with the size makes a partial write fail too, not just a file that
  // can't be opened.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    printDiagnostic(QStringLiteral("could not write the sample"), path);
    return false;
  }
  return true;
}

int runPdfHarness(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption(
      {QStringLiteral("out"), QStringLiteral("The PDF to write."), QStringLiteral("path")});
  parser.addOption({QStringLiteral("json"), QStringLiteral("The layout dump to write."),
                    QStringLiteral("path")});
  parser.addOption({QStringLiteral("sample"),
                    QStringLiteral("timeline, long, gallery, task or form (the fillable task)."),
                    QStringLiteral("name"), QStringLiteral("timeline")});
  parser.process(application);
  // showHelp ends the process with code 1, so everything below can count on an output path.
  if (!parser.isSet(QStringLiteral("out"))) parser.showHelp(1);

  const QString sample = parser.value(QStringLiteral("sample"));
  // This folder is removed when the function returns, so it stays in place through layout and
  // writing for a task document built on its path.
  const QTemporaryDir pictures;
  const bool taskSample = sample == QLatin1String("task") || sample == QLatin1String("form");
  const samples::SampleTaskDocument task =
      taskSample ? samples::sampleTaskDocument(pictures.path()) : samples::SampleTaskDocument{};
  // The last branch is the fallback: "timeline" and any unrecognised name both give the short
  // timeline, without an error.
  const PdfContent content =
      taskSample
          ? PdfExport::taskDocumentContent(task.task, task.connections, task.items,
                                           samples::samplePdfNow(), sample == QLatin1String("form"))
      : sample == QLatin1String("gallery")
          ? samples::sampleElementGallery()
          : PdfExport::timelineContent(sample == QLatin1String("long")
                                           ? samples::sampleLongTimelineTasks()
                                           : samples::sampleTimelineTasks(),
                                       samples::samplePdfNow());
  const PdfLaidOutDocument laidOut = layoutPdfContent(content);
  // The dump is written before the PDF is made, so it is still there to inspect when writePdfFile
  // fails. Without --json the second operand is never evaluated and no dump is built.
  if (parser.isSet(QStringLiteral("json")) &&
      !writeHarnessFile(parser.value(QStringLiteral("json")),
                        QByteArray::fromStdString(pdfLayoutDump(laidOut).dump(2)))) {
    return 1;
  }
  const Result<QByteArray> bytes = writePdfFile(laidOut);
  if (!bytes) {
    printDiagnostic(QStringLiteral("could not write the sample"), bytes.error());
    return 1;
  }
  return writeHarnessFile(parser.value(QStringLiteral("out")), *bytes) ? 0 : 1;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::runPdfHarness(argc, argv);
}
