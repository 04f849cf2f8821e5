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

using TimelineLook = TimelinePdfLook;

PdfTextStyle timelineTextStyle(double size, PdfRgb color = kPdfBlack,
                               PdfFace face = PdfFace::helvetica) {
  return PdfTextStyle{face, size, color};
}

// Folds the text itself, so callers pass it as it stands.
PdfElement timelineText(const QString& text, const PdfTextStyle& style) {
  return PdfParagraph::of(PdfExport::latin(text), style);
}

// 3 mm above, the bold date with its rule and outline entry, 5 mm below.
void addTimelineHeading(PdfElements& elements, const QString& text) {
  // Folded once and used twice, so that the printed heading and its outline entry read the same.
  const QString folded = PdfExport::latin(text);
  elements.push_back(PdfSpace{TimelineLook::kSpaceAboveHeading});
  elements.push_back(PdfHeading{
      PdfParagraph::of(
          folded, timelineTextStyle(TimelineLook::kHeadingSize, kPdfBlack, PdfFace::helveticaBold)),
      folded, 0, PdfStroke{TimelineLook::kHeadingRule, kPdfBlack}});
  elements.push_back(PdfSpace{TimelineLook::kSpaceBelowHeading});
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

// The three cells must keep the order of the columns in timelineTable: time, title, outcome. A
// completed task has its title struck through.
PdfTableRow timelineRow(const TaskBlock& task) {
  PdfTextStyle titleStyle = timelineTextStyle(TimelineLook::kTitleCellSize);
  titleStyle.strike = TaskBlockX::blockState(task) == BlockState::completed;
  // The time range is drawn as it comes, so "All day · 2 days" keeps its middle dot.
  PdfElement time =
      PdfParagraph::of(formatTimeRange(task.start, task.end, QStringLiteral("-")),
                       timelineTextStyle(TimelineLook::kTimeSize, TimelineLook::kSecondaryText));
  return PdfTableRow{
      {{time},
       {timelineText(PdfExport::title(task), titleStyle)},
       {timelineText(timelineOutcome(task), timelineTextStyle(TimelineLook::kOutcomeSize,
                                                              TimelineLook::kSecondaryText))}}};
}

// The time and outcome columns are fixed at 78 and 72 points and the title takes the width left
// between them. Each day gets a table of its own from here.
PdfTable timelineTable() {
  PdfTable table;
  table.columns = {PdfExtent::fixed(TimelineLook::kTimeColumn), PdfExtent::flex(),
                   PdfExtent::fixed(TimelineLook::kOutcomeColumn)};
  table.cellPadding =
      PdfInsets{0, TimelineLook::kCellSpaceAboveBelow, 0, TimelineLook::kCellSpaceAboveBelow};
  return table;
}

// Groups by comparing each task with the one before it, so the tasks must come ordered by start;
// otherwise a day could get several headings. Two tasks on 3 May and one on 4 May give two
// headings, with tables of two rows and one row.
void addTimelineDays(PdfElements& elements, const std::vector<const TaskBlock*>& scheduled) {
  std::optional<QDate> day;
  PdfTable table;
  const auto flush = [&] {
    // The first task also triggers a flush, before any table exists, and must not add an empty
    // one.
    if (table.rows.empty()) return;
    elements.push_back(std::move(table));
    elements.push_back(PdfSpace{TimelineLook::kSpaceAfterDay});
    // The table was moved from, so it is replaced by a fresh one to give the emptiness test above
    // a defined state.
    table = PdfTable{};
  };
  for (const TaskBlock* task : scheduled) {
    // The day is the local one: a task starting at 23:30 UTC belongs to the next day for a user
    // one hour ahead.
    const QDate taskDay = task->start.toLocalTime().date();
    if (day != taskDay) {
      flush();
      day = taskDay;
      addTimelineHeading(elements, formatDateYear(task->start));
      table = timelineTable();
    }
    table.rows.push_back(timelineRow(*task));
  }
  // No later day follows to push out the last table, so it is done here.
  flush();
}

}  // namespace

// Builds the document from the rows and `now` without reading a clock, so the caller decides the
// export date. The elements are laid down in printed order and wrapped in one flow.
PdfContent PdfExport::timelineContent(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const TimelinePrintout printout = printedInTimeline(tasks);
  // Counts the scheduled tasks that are printed: three of them beside five unscheduled ones give
  // "3 tasks".
  const auto count = static_cast<int>(printout.scheduled.size());
  PdfElements elements;
  elements.push_back(
      timelineText(QStringLiteral("Nolvex timeline"),
                   timelineTextStyle(TimelineLook::kTitleSize, kPdfBlack, PdfFace::helveticaBold)));
  elements.push_back(PdfSpace{TimelineLook::kSpaceAfterTitle});
  elements.push_back(
      timelineText(QString::number(count) + QStringLiteral(" task") +
                       (count == 1 ? QString() : QStringLiteral("s")) +
                       QStringLiteral(" · exported ") + formatDateYear(now),
                   timelineTextStyle(TimelineLook::kCountLineSize, TimelineLook::kSecondaryText)));
  elements.push_back(PdfSpace{TimelineLook::kSpaceAfterCountLine});
  if (printout.scheduled.empty() && printout.unscheduled.empty()) {
    elements.push_back(timelineText(QStringLiteral("Nothing on the timeline yet."),
                                    timelineTextStyle(TimelineLook::kEmptyNoteSize)));
  }
  addTimelineDays(elements, printout.scheduled);
  if (!printout.unscheduled.empty()) {
    addTimelineHeading(elements, QStringLiteral("Not scheduled"));
    for (const TaskBlock* task : printout.unscheduled) {
      elements.push_back(PdfBullet{
          {timelineText(title(*task), timelineTextStyle(TimelineLook::kBulletTextSize))}});
    }
  }
  // With a limit of 2000 and 2005 scheduled tasks, the notice names 2000 printed and 5 more.
  if (printout.truncated()) {
    elements.push_back(PdfSpace{TimelineLook::kSpaceBeforeNotice});
    elements.push_back(timelineText(
        QStringLiteral("Stopped at %1 tasks — %2 more are in the JSON and Markdown exports.")
            .arg(kTimelinePdfTaskLimit)
            .arg(printout.scheduledBeyondLimit),
        timelineTextStyle(TimelineLook::kNoticeSize, TimelineLook::kSecondaryText)));
  }
  PdfFlow flow;
  flow.margins = TimelineLook::kMargins;
  // Given as a function because "Page n of N" needs the total, which is known only once the pages
  // are laid out.
  flow.footer = &PdfExport::footerFor;
  flow.elements = std::move(elements);
  PdfContent content;
  content.parts.push_back(std::move(flow));
  return content;
}

}  // namespace nolvex
