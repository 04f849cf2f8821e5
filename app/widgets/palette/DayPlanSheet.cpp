/*
 * Shows the day plan and keeps it current. The constructor builds the fixed frame once; rebuild()
 * then refreshes what changes, and it runs at construction, when the clock provider reports a
 * change and when the watched day's tasks change. A rebuild goes from the clock to the day, from
 * the day's tasks to plan_, and from plan_ to the header texts and the rows. The row actions write
 * through the repository and do not refresh the sheet themselves: a change comes back through the
 * subscription held in dayTasks_.
 */
#include "widgets/palette/DayPlanSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <chrono>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/timeline/Instant.h"
#include "state/repository/DayPlanTaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/DayPlanRows.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/SheetBody.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

const QString kDayPlanFooter =
    QStringLiteral("Bring forward what still matters · let go of what doesn't");

QLabel* dayPlanCaption(const QString& text, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont small = label->font();
  small.setPixelSize(PaletteMetrics::kSheetCaptionPx);
  label->setFont(small);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(QColor::fromRgba(color).name(QColor::HexArgb)));
  return label;
}

}  // namespace

// The listener and the first rebuild() come last because rebuild() writes through title_,
// headline_, booked_ and rowsColumn_, which have no value until the frame above has been built.
DayPlanSheet::DayPlanSheet(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("DayPlanSheet"));
  setFocusPolicy(Qt::StrongFocus);
  using namespace PaletteMetrics;

  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(kSheetPadX, 14, kSheetPadX, 12);
  headerLine->setSpacing(12);
  headerLine->addWidget(new ThemedIcon(container_, QStringLiteral("wb_twilight"),
                                       kSheetHeaderIconPx, colors_.accent, header),
                        0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = new SheetLine({}, kSheetTitlePx, QFont::Bold, colors_.text, header);
  title_->setObjectName(QStringLiteral("DayPlanTitle"));
  headline_ = new SheetLine({}, kSheetSubtitlePx, QFont::Normal, colors_.textSecondary, header);
  headline_->setObjectName(QStringLiteral("DayPlanHeadline"));
  titles->addWidget(title_);
  titles->addWidget(headline_);
  headerLine->addLayout(titles, 1);
  booked_ = dayPlanCaption({}, colors_.textMuted, header);
  booked_->setObjectName(QStringLiteral("DayPlanBooked"));
  headerLine->addWidget(booked_, 0, Qt::AlignTop);

  const SheetBody body = makeSheetBody(this, QStringLiteral("DayPlanBody"), 8);
  rows_ = body.rows;
  rowsColumn_ = body.column;

  layOutPaletteColumn(this, header, body.scroll, new PaletteFooter(kDayPlanFooter, colors_, this),
                      colors_);

  container_.listen(clockProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

QSize DayPlanSheet::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

QString DayPlanSheet::title() const {
  return title_->fullText();
}

QString DayPlanSheet::headline() const {
  return headline_->fullText();
}

QString DayPlanSheet::booked() const {
  // isHidden() reports the label's own flag, which rebuild() sets, whereas isVisible() would also
  // be false whenever the sheet itself is not on screen.
  return booked_->isHidden() ? QString() : booked_->text();
}

void DayPlanSheet::watchDay(const QDate& day) {
  // Clock changes land here too, so an unchanged day with a live subscription is left alone. When
  // the local date turns, say from the 4th at 23:59 to the 5th at 00:00, the days differ and the
  // subscription is replaced by one for the 5th. The active() test covers a subscription that has
  // ended for the same day.
  if (day == watchedDay_ && dayTasks_.active()) return;
  watchedDay_ = day;
  dayTasks_ = container_.subscribe(dayPlanBlocksProvider(day), [this](const auto&) { rebuild(); });
}

void DayPlanSheet::rebuild() {
  // The time is read once, so the watched day, the plan and the date in the title agree even when
  // midnight passes during the rebuild.
  const QDateTime now = container_.read(clockProvider)->now().toLocalTime();
  watchDay(now.date());
  const auto& tasks = container_.read(dayPlanBlocksProvider(now.date()));
  // While the day's tasks have no value, the plan is made from an empty list instead of keeping
  // the previous one; the subscription rebuilds it when they arrive.
  plan_ = buildDayPlan(tasks.hasValue() ? SharedTaskList(tasks.value()) : SharedTaskList(), now);

  title_->setFullText(QStringLiteral("Today · ") + formatDate(now));
  headline_->setFullText(plan_.headline());
  const auto committed = plan_.committed();
  booked_->setVisible(committed > std::chrono::microseconds::zero());
  // The text is set even when the label is hidden, since visibility alone decides what booked()
  // returns. The cast drops fractions of a millisecond; 90 booked minutes reach formatDuration()
  // as 5,400,000 ms.
  booked_->setText(
      formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(committed)) +
      QStringLiteral(" booked"));
  fillBody();
}

void DayPlanSheet::fillBody() {
  using namespace PaletteMetrics;
  // The old rows go after this turn: a row's own button may be what asked for the rebuild.
  while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
    // The closing stretch has no widget, so for it there is just the layout item to delete.
    if (QWidget* old = item->widget()) {
      // Until deleteLater() takes effect the old widget is still a child of rows_ and would be
      // painted among the new rows.
      old->hide();
      old->deleteLater();
    }
    // takeAt() hands the item over to the caller; deleting it does not delete the widget it held.
    delete item;
  }
  // The ids passed on belong to the task copy inside the clicked row's handler. They stay valid
  // during the repository call even if it triggers a rebuild, because the old rows outlive the
  // current turn.
  DayPlanRowActions actions{
      .bringToToday = [this](const TaskBlock& task) { bringToToday(task.id); },
      .letGo = [this](const TaskBlock& task) { letGo(task.id); },
      .schedule = [this](const TaskBlock& task) { schedule(task.id); },
      .open = [this](const TaskBlock& task) { openOnTimeline(task); },
  };
  auto addSection = [this](const QString& label) {
    SheetLine* heading = sheetSectionLabel(label, colors_.textMuted, rows_);
    heading->setObjectName(QStringLiteral("DayPlanSection"));
    heading->setContentsMargins(kSheetPadX, 6, kSheetPadX, 4);
    rowsColumn_->addWidget(heading);
  };
  auto addGap = [this] {
    auto* gap = new QWidget(rows_);
    gap->setFixedHeight(kSheetSectionGap);
    rowsColumn_->addWidget(gap);
  };

  if (plan_.isEmpty()) {
    auto* blank = new QLabel(QStringLiteral("Nothing behind you, nothing booked, nothing waiting.\n"
                                            "The day is yours."),
                             rows_);
    blank->setObjectName(QStringLiteral("DayPlanBlank"));
    blank->setTextFormat(Qt::PlainText);
    blank->setAlignment(Qt::AlignCenter);
    QFont face = blank->font();
    face.setPixelSize(kEmptyTextPx);
    blank->setFont(face);
    blank->setContentsMargins(kSheetPadX, 28, kSheetPadX, 28);
    blank->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(QColor::fromRgba(colors_.textMuted).name(QColor::HexArgb)));
    rowsColumn_->addWidget(blank);
  }
  if (!plan_.leftovers.empty()) {
    addSection(QStringLiteral("DIDN'T HAPPEN YESTERDAY"));
    for (const TaskBlock& task : plan_.leftovers) {
      rowsColumn_->addWidget(dayPlanLeftoverRow(task, colors_, actions, rows_));
    }
    addGap();
  }
  if (!plan_.today.empty()) {
    addSection(QStringLiteral("ON TODAY"));
    for (const TaskBlock& task : plan_.today) {
      rowsColumn_->addWidget(dayPlanTodayRow(task, colors_, actions, rows_));
    }
    addGap();
  }
  if (!plan_.tray.empty()) {
    addSection(QStringLiteral("COULD PULL IN"));
    // The tray section is capped and the rest is counted. If the cap were 3 and the tray held 5
    // tasks, three rows and "+ 2 more in the tray" would appear; with 3 or fewer the extra line is
    // left out.
    const std::size_t shown = std::min<std::size_t>(plan_.tray.size(), kDayPlanTrayRows);
    for (std::size_t i = 0; i < shown; ++i) {
      rowsColumn_->addWidget(dayPlanTrayRow(container_, plan_.tray[i], colors_, actions, rows_));
    }
    if (plan_.tray.size() > shown) {
      QLabel* more =
          dayPlanCaption(QStringLiteral("+ %1 more in the tray").arg(plan_.tray.size() - shown),
                         colors_.textMuted, rows_);
      more->setObjectName(QStringLiteral("DayPlanMore"));
      more->setContentsMargins(kSheetPadX, 6, kSheetPadX, 6);
      rowsColumn_->addWidget(more);
    }
  }
  // Takes up the height left over, so that a short plan sits at the top of the scroll area.
  rowsColumn_->addStretch(1);
}

void DayPlanSheet::bringToToday(const QString& id) {
  const Result<TaskBlock> copy =
      container_.read(taskRepositoryProvider)->trash().duplicateBlock(id, true);
  if (!copy) {
    reportFailure(QStringLiteral("Could not bring that task to today."),
                  QStringLiteral("could not bring the task to today"), copy.error());
    return;
  }
  // Selects the copy by its new id, not the leftover the user clicked.
  container_.read(selectionProvider).selectOnly(copy->id);
}

void DayPlanSheet::letGo(const QString& id) {
  // Success needs no further step here: the selection is left as it was, and only a failure is
  // reported.
  const auto cancelled = container_.read(taskRepositoryProvider)->completion().cancel(id);
  if (!cancelled) {
    reportFailure(QStringLiteral("Could not let that task go."),
                  QStringLiteral("could not cancel the task"), cancelled.error());
  }
}

void DayPlanSheet::schedule(const QString& id) {
  const auto placed = container_.read(taskRepositoryProvider)->tasks().scheduleBlock(id);
  if (!placed) {
    reportFailure(QStringLiteral("Could not schedule that task."),
                  QStringLiteral("could not schedule the task"), placed.error());
    return;
  }
  // Two layers are checked: the result may hold an error, handled above, or succeed without a
  // placed block, in which case the selection stays and no message is shown.
  if (*placed) container_.read(selectionProvider).selectOnly((*placed)->id);
}

void DayPlanSheet::openOnTimeline(const TaskBlock& task) {
  container_.read(selectionProvider).selectOnly(task.id);
  container_.read(timelineViewportProvider).centerOn(instantFrom(task.start));
  // Closing comes last, after the selection and the viewport are set. Without an open overlay
  // those two still take effect.
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->dismiss();
}

void DayPlanSheet::reportFailure(const QString& sentence, const QString& phrase,
                                 const QString& error) {
  printDiagnostic(phrase, error);
  showSnackBar(container_, this, sentence);
}

}  // namespace nolvex
