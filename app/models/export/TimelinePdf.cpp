// The timeline document: title and count line, a table per local day, the unscheduled tasks as
// a list, and the notice when the task limit cut the list short.
#include <algorithm>

#include "data/tables/TaskBlocks.h"
#include "models/export/PdfExport.h"
#include "models/export/TimelinePdfLook.h"
#include "models/export/TimelinePrintout.h"
#include "models/task/TaskBlockX.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {
namespace {

using Look = TimelinePdfLook;

PdfTextStyle timelineTextStyle(double size, PdfRgb color = kPdfBlack,
                               PdfFace face = PdfFace::helvetica) {
  return PdfTextStyle{face, size, color};
}

PdfElement timelineText(const QString& text, const PdfTextStyle& style) {
  return PdfParagraph::of(PdfExport::latin(text), style);
}

// 3 mm above, the bold date with its rule and outline entry, 5 mm below.
void addTimelineHeading(PdfElements& elements, const QString& text) {
  const QString folded = PdfExport::latin(text);
  elements.push_back(PdfSpace{Look::kSpaceAboveHeading});
  elements.push_back(PdfHeading{
      PdfParagraph::of(folded,
                       timelineTextStyle(Look::kHeadingSize, kPdfBlack, PdfFace::helveticaBold)),
      folded, 0, PdfStroke{Look::kHeadingRule, kPdfBlack}});
  elements.push_back(PdfSpace{Look::kSpaceBelowHeading});
}

QString timelineOutcome(const TaskBlock& task) {
  QString outcome = BlockStateX::label(TaskBlockX::blockState(task));
  if (task.rating) {
    const auto stars =
        static_cast<int>(std::clamp<qint64>(*task.rating, 0, TimelinePdfLook::kMostRatingStars));
    outcome += QStringLiteral(" · ") + QString(stars, QLatin1Char('*'));
  }
  return outcome;
}

PdfTableRow timelineRow(const TaskBlock& task) {
  PdfTextStyle titleStyle = timelineTextStyle(Look::kTitleCellSize);
  titleStyle.strike = TaskBlockX::blockState(task) == BlockState::completed;
  // The time range is drawn as it comes, so "All day · 2 days" keeps its middle dot.
  PdfElement time = PdfParagraph::of(formatTimeRange(task.start, task.end, QStringLiteral("-")),
                                     timelineTextStyle(Look::kTimeSize, Look::kSecondaryText));
  return PdfTableRow{{{time},
                      {timelineText(PdfExport::title(task), titleStyle)},
                      {timelineText(timelineOutcome(task),
                                    timelineTextStyle(Look::kOutcomeSize, Look::kSecondaryText))}}};
}

PdfTable timelineTable() {
  PdfTable table;
  table.columns = {PdfExtent::fixed(Look::kTimeColumn), PdfExtent::flex(),
                   PdfExtent::fixed(Look::kOutcomeColumn)};
  table.cellPadding = PdfInsets{0, Look::kCellSpaceAboveBelow, 0, Look::kCellSpaceAboveBelow};
  return table;
}

void addTimelineDays(PdfElements& elements, const std::vector<const TaskBlock*>& scheduled) {
  std::optional<QDate> day;
  PdfTable table;
  const auto flush = [&] {
    if (table.rows.empty()) return;
    elements.push_back(std::move(table));
    elements.push_back(PdfSpace{Look::kSpaceAfterDay});
    table = PdfTable{};
  };
  for (const TaskBlock* task : scheduled) {
    const QDate taskDay = task->start.toLocalTime().date();
    if (day != taskDay) {
      flush();
      day = taskDay;
      addTimelineHeading(elements, formatDateYear(task->start));
      table = timelineTable();
    }
    table.rows.push_back(timelineRow(*task));
  }
  flush();
}

}  // namespace

PdfContent PdfExport::timelineContent(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const TimelinePrintout printout = printedInTimeline(tasks);
  const auto count = static_cast<int>(printout.scheduled.size());
  PdfElements elements;
  elements.push_back(
      timelineText(QStringLiteral("Nolvex timeline"),
                   timelineTextStyle(Look::kTitleSize, kPdfBlack, PdfFace::helveticaBold)));
  elements.push_back(PdfSpace{Look::kSpaceAfterTitle});
  elements.push_back(timelineText(QString::number(count) + QStringLiteral(" task") +
                                      (count == 1 ? QString() : QStringLiteral("s")) +
                                      QStringLiteral(" · exported ") + formatDateYear(now),
                                  timelineTextStyle(Look::kCountLineSize, Look::kSecondaryText)));
  elements.push_back(PdfSpace{Look::kSpaceAfterCountLine});
  if (printout.scheduled.empty() && printout.unscheduled.empty()) {
    elements.push_back(timelineText(QStringLiteral("Nothing on the timeline yet."),
                                    timelineTextStyle(Look::kEmptyNoteSize)));
  }
  addTimelineDays(elements, printout.scheduled);
  if (!printout.unscheduled.empty()) {
    addTimelineHeading(elements, QStringLiteral("Not scheduled"));
    for (const TaskBlock* task : printout.unscheduled) {
      elements.push_back(
          PdfBullet{{timelineText(title(*task), timelineTextStyle(Look::kBulletTextSize))}});
    }
  }
  if (printout.truncated()) {
    elements.push_back(PdfSpace{Look::kSpaceBeforeNotice});
    elements.push_back(timelineText(
        QStringLiteral("Stopped at %1 tasks — %2 more are in the JSON and Markdown exports.")
            .arg(kTimelinePdfTaskLimit)
            .arg(printout.scheduledBeyondLimit),
        timelineTextStyle(Look::kNoticeSize, Look::kSecondaryText)));
  }
  PdfFlow flow;
  flow.margins = Look::kMargins;
  flow.footer = &PdfExport::footerFor;
  flow.elements = std::move(elements);
  PdfContent content;
  content.parts.push_back(std::move(flow));
  return content;
}

}  // namespace nolvex
