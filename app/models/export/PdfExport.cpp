/*
 * Starts the timeline PDF and holds the text rules its builders share: title fallback, folding to
 * Latin-1 and the footer. The character checks fold a text before testing it, so a character that
 * folding replaces is not reported.
 */
#include "models/export/PdfExport.h"

#include <QSet>

#include "core/Clock.h"
#include "data/tables/TaskBlocks.h"
#include "models/export/TimelinePdfLook.h"
#include "models/export/TimelinePrintout.h"
#include "utils/export/pdf/PdfRendering.h"
#include "utils/export/pdf/layout/PdfLatinText.h"
#include "utils/export/pdf/layout/PdfShapedText.h"

namespace nolvex {

QFuture<Result<QByteArray>> PdfExport::build(const std::vector<TaskBlock>& tasks,
                                             const Clock& clock) {
  // The clock is read and the rows are turned into elements on the calling thread; the background
  // work gets the finished element tree.
  return renderPdfInBackground(timelineContent(tasks, clock.now()));
}

QStringList PdfExport::undrawableInTimeline(const std::vector<TaskBlock>& tasks) {
  const TimelinePrintout printout = printedInTimeline(tasks);
  QStringList found;
  // The set catches repeats across titles while the list keeps the order of first occurrence.
  QSet<QString> seen;
  const auto collect = [&](const TaskBlock* task) {
    for (const QString& character : undrawableCharacters(title(*task))) {
      if (!seen.contains(character)) {
        seen.insert(character);
        found.append(character);
      }
    }
  };
  // Walks the printout instead of the given rows, so titles that the task limit keeps off the page
  // are not reported.
  for (const TaskBlock* task : printout.scheduled) collect(task);
  for (const TaskBlock* task : printout.unscheduled) collect(task);
  return found;
}

QStringList PdfExport::undrawableCharacters(const QString& text) {
  QStringList missing;
  for (const QString& character : charactersAboveLatin1(latin(text))) {
    if (!pdfCanDrawCharacter(character)) missing.append(character);
  }
  return missing;
}

QString PdfExport::latin(const QString& text) {
  return latinFolded(text);
}

QString PdfExport::title(const TaskBlock& task) {
  const QString trimmed = task.title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Untitled task") : trimmed;
}

PdfElements PdfExport::footerFor(int pageNumber, int pageCount) {
  PdfParagraph footer = PdfParagraph::of(
      latin(QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount)),
      PdfTextStyle{PdfFace::helvetica, TimelinePdfLook::kFooterSize, TimelinePdfLook::kFooterText});
  footer.align = PdfAlign::end;
  return {footer};
}

}  // namespace nolvex
