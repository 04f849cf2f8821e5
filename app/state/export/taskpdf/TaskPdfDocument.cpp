// The task document: the title and time line, every page of the task, its board, and one page
// per artboard of the page canvases and of the board.
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "core/Clock.h"
#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"
#include "models/board/BoardLayout.h"
#include "models/export/PdfExport.h"
#include "models/page/PageCharts.h"
#include "models/task/TaskBlockX.h"
#include "state/export/taskpdf/TaskPdfFigures.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/export/pdf/PdfRendering.h"
#include "utils/export/pdf/layout/PdfPictureCache.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

using Look = TaskPdfLook;

// Turns a task into PDF content and renders it away from the calling thread. The build step copies
// its inputs, then makes one flow from the title, the pages and the board figure, and after it one
// fixed page per artboard. Each page first gathers its sections, then decides whether a section
// prints at its usual spot or where a placement block puts it. One picture cache is created per
// document and passed by reference through the page, figure and artboard steps.
PdfElement taskPdfLabel(const QString& label) {
  PdfTextStyle style{PdfFace::helvetica, Look::kPageLabelSize, Look::kHint};
  style.letterSpacing = Look::kPageLabelSpacing;
  return PdfParagraph::of(label, style);
}

PdfElement taskPdfDescription(const QString& description) {
  return TaskPdf::text(description, 11, kPdfBlack, PdfFace::helvetica, 2);
}

// The mark is plain text in front of the item, so a done item "Buy milk" prints "[x] Buy milk" and
// an open one "[ ] Buy milk". An empty list gives no elements.
PdfElements taskPdfChecklist(const QList<ChecklistItem>& checklist) {
  PdfElements bullets;
  for (const ChecklistItem& item : checklist) {
    bullets.push_back(PdfBullet{{TaskPdf::text(
        (item.done ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item.text, 10.5)}});
  }
  return bullets;
}

// The export moment comes in as a parameter rather than being read here, so the line depends on
// its arguments alone. An unscheduled task prints no start or end.
QString taskPdfTimeLine(const TaskBlock& task, const QDateTime& now) {
  if (task.unscheduled) return QStringLiteral("Unscheduled - exported ") + formatDateYear(now);
  return formatDateTime(task.start) + QStringLiteral(" - ") + formatClock(task.end) +
         QStringLiteral("  ·  exported ") + formatDateYear(now);
}

}  // namespace

// Works in two passes: it collects the description, checklist, visible blocks and canvas, then
// emits them in that order. Pages count from 1, and page 1 is the task itself.
PdfElements TaskPdf::taskPageElements(const TaskBlock& task, int page, bool interactive,
                                      bool severalPages, PdfPictureCache& pictures) {
  std::optional<BlockPage> extra;
  if (page >= 2) {
    const Result<QList<BlockPage>> pages = TaskBlockX::additionalPages(task);
    // The list of additional pages starts at page 2, so page 2 reads entry 0 and page 3 entry 1.
    // When the list cannot be read or is too short, extra stays empty and the page has no
    // description or checklist.
    if (pages && page - 2 < pages->size()) extra = (*pages)[page - 2];
  }
  const Result<PageLayout> stored = TaskBlockX::pageLayoutFor(task, page);
  // A layout that cannot be read becomes a default one, so the page still goes through the steps
  // below.
  const PageLayout layout = stored ? *stored : PageLayout{};

  QString description;
  if (layout.shows(PageSection::description)) {
    description = page <= 1 ? task.description : extra ? extra->description : QString();
  }
  QList<ChecklistItem> checklist;
  if (layout.shows(PageSection::checklist)) {
    if (page <= 1) {
      checklist = TaskBlockX::checklist(task);
    } else if (extra) {
      // A failed read leaves the checklist empty, which later prints nothing.
      if (Result<QList<ChecklistItem>> read = extra->checklist()) checklist = *read;
    }
  }
  QList<PageBlock> visible;
  // Chart sources are resolved over the whole list before hidden blocks drop out; filtering first
  // would withhold the hidden ones from that step.
  for (const PageBlock& block : resolveChartSources(layout.blocks)) {
    if (!block.hidden) visible.append(block);
  }
  const CanvasContent canvas = TaskPdfCanvases::pageCanvas(task, page).value_or(CanvasContent{});
  // A canvas with artboards is kept out of the flow, because its artboards get pages of their own
  // in taskDocumentContent.
  const bool canvasInFlow = canvas.hasContent() && canvas.artboards.isEmpty();

  // The scope must be complete before the blocks are turned into elements below. Sections that are
  // empty or not shown get no entry in its placements.
  PdfBlockScope scope{interactive, visible, {}, &pictures};
  if (!description.trimmed().isEmpty()) {
    scope.placements[PageBlockKind::pageNotes] = {taskPdfDescription(description)};
  }
  if (!checklist.isEmpty()) {
    scope.placements[PageBlockKind::pageChecklist] = taskPdfChecklist(checklist);
  }
  if (canvasInFlow) scope.placements[PageBlockKind::pageCanvas] = canvasFigure(canvas, pictures);

  // Kinds of placement found among the visible blocks. A section named here skips its usual spot,
  // so it does not print twice. Placements under a hidden top-level block are not counted, and
  // their section keeps its usual spot.
  QSet<PageBlockKind> placed;
  for (const PageBlock& block : visible) {
    for (const PageBlock& nested : block.descendants()) {
      if (PageBlockKindX::isPlacement(nested.kind)) placed.insert(nested.kind);
    }
  }

  PdfElements elements;
  // A task with a single page gets no "PAGE 1" label.
  if (severalPages) {
    elements.push_back(taskPdfLabel(QStringLiteral("PAGE ") + QString::number(page)));
    elements.push_back(PdfSpace{8});
  }
  if (!description.trimmed().isEmpty() && !placed.contains(PageBlockKind::pageNotes)) {
    elements.push_back(taskPdfDescription(description));
    elements.push_back(PdfSpace{14});
  }
  if (!checklist.isEmpty() && !placed.contains(PageBlockKind::pageChecklist)) {
    const PdfElements bullets = taskPdfChecklist(checklist);
    elements.insert(elements.end(), bullets.begin(), bullets.end());
    elements.push_back(PdfSpace{12});
  }
  for (const PageBlock& block : visible) {
    const PdfElements blockElements = pageBlockElements(block, scope);
    elements.insert(elements.end(), blockElements.begin(), blockElements.end());
  }
  if (canvasInFlow && !placed.contains(PageBlockKind::pageCanvas)) {
    const PdfElements figure = canvasFigure(canvas, pictures);
    elements.insert(elements.end(), figure.begin(), figure.end());
  }
  return elements;
}

// Builds the content without rendering it. For a task whose page 1 has one artboard and whose
// shown board has two, parts holds four entries: the flow, the page artboard and the two board
// artboards.
PdfContent PdfExport::taskDocumentContent(const TaskBlock& task,
                                          const std::vector<BoardConnection>& connections,
                                          const std::vector<BoardItem>& items, const QDateTime& now,
                                          bool interactive) {
  PdfPictureCache pictures;
  PdfElements elements{
      TaskPdf::text(title(task), Look::kTitleSize, kPdfBlack, PdfFace::helveticaBold), PdfSpace{3},
      TaskPdf::text(taskPdfTimeLine(task, now), Look::kTimeLineSize, Look::kSecondaryText),
      PdfSpace{16}};
  const int pageCount = TaskBlockX::pageCount(task);
  for (int page = 1; page <= pageCount; ++page) {
    // The break goes before each page but the first, so three pages give two breaks and page 1
    // starts right under the title and time line.
    if (page > 1) elements.push_back(PdfPageBreak{});
    const PdfElements pageElements =
        TaskPdf::taskPageElements(task, page, interactive, pageCount >= 2, pictures);
    elements.insert(elements.end(), pageElements.begin(), pageElements.end());
  }
  const BoardLayout board = TaskBlockX::boardLayout(task);
  // Decides both the board figure in the flow and the board's artboard pages at the end, so a
  // hidden or empty board leaves out the two together.
  const bool boardShown = !items.empty() && !board.frame.hidden;
  if (boardShown) {
    elements.push_back(PdfPageBreak{});
    elements.push_back(taskPdfLabel(QStringLiteral("BOARD")));
    elements.push_back(PdfSpace{8});
    const PdfElements figure = TaskPdf::boardFigure(items, connections, board.frame, pictures);
    elements.insert(elements.end(), figure.begin(), figure.end());
  }
  PdfFlow flow;
  flow.margins = Look::kMargins;
  flow.footer = &PdfExport::footerFor;
  // The board figure has to be in elements by now, since the list is moved into the flow here and
  // the flow into parts just after.
  flow.elements = std::move(elements);
  PdfContent content;
  content.parts.push_back(std::move(flow));
  // A second walk over the pages is needed because the flow is one part holding all of them, and
  // the artboard pages come after it as a whole.
  for (int page = 1; page <= pageCount; ++page) {
    for (const Artboard& artboard : TaskPdf::artboardsFor(task, page)) {
      content.parts.emplace_back(std::in_place_type<PdfFixedPage>,
                                 TaskPdf::artboardPage(task, artboard, page, pictures));
    }
  }
  if (boardShown) {
    for (const Artboard& artboard : board.artboards) {
      content.parts.emplace_back(
          std::in_place_type<PdfFixedPage>,
          TaskPdf::boardArtboardPage(artboard, items, connections, pictures));
    }
  }
  return content;
}

QFuture<Result<QByteArray>> PdfExport::buildTaskDocument(
    const TaskBlock& task, const std::vector<BoardConnection>& connections,
    const std::vector<BoardItem>& items, const Clock& clock, bool interactive) {
  // The task, connections and items are captured by value, so the worker does not depend on the
  // caller's objects. The clock is read while the capture is made, on the calling thread, so the
  // printed export date is that of the request.
  return QtConcurrent::run([task, connections, items, now = clock.now(), interactive] {
    try {
      return renderPdf(taskDocumentContent(task, connections, items, now, interactive));
    } catch (const std::exception& error) {
      return Result<QByteArray>::failure(
          QStringLiteral("Could not build the PDF: %1").arg(QString::fromUtf8(error.what())));
    }
  });
}

}  // namespace nolvex
