/*
 * Lists the unscheduled tasks in rows that follow unscheduledProvider; a change rebuilds the rows
 * from scratch through refill(). A click on a row selects its task, while the row's button first
 * asks the repository to place it and then also centres the timeline. On success both paths end by
 * dismissing the enclosing PaletteOverlay. The row lambdas carry a copy of the task id rather than
 * a reference into tasks_, which the next refill replaces.
 */
#include "widgets/palette/UnscheduledSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/common/ColourDot.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/FilesSheetStyle.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/SheetIconButton.h"

namespace nolvex {
namespace {

// The #AARRGGBB form keeps the alpha in a style sheet: 0x80102030 becomes #80102030.
QString trayInk(QRgb rgb) {
  return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// A tray row that opens its task on a click.
class TrayRow final : public QWidget {
 public:
  TrayRow(std::function<void()> onClick, QWidget* parent)
      : QWidget(parent), onClick_(std::move(onClick)) {
    setObjectName(QStringLiteral("UnscheduledRow"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(FilesSheetStyle::kTrayRowHeight);
  }

 protected:
  // A release outside the row does nothing, so a press can be dragged off. The base handler is not
  // called, so the event stays accepted and goes no further up.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      onClick_();
    }
  }

 private:
  std::function<void()> onClick_;
};

void closeSheetOf(QWidget* widget) {
  if (PaletteOverlay* overlay = openOverlayOf(widget)) overlay->dismiss();
}

}  // namespace

UnscheduledSection::UnscheduledSection(Container& container, const TarpinColors& colors,
                                       QWidget* parent)
    : QWidget(parent), container_(container), colors_(colors) {
  setObjectName(QStringLiteral("UnscheduledSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(PaletteMetrics::kSheetPadX, 0, PaletteMetrics::kSheetPadX, 0);
  head->setSpacing(6);
  head->addWidget(new ThemedIcon(container_, QStringLiteral("inbox"), 13, colors_.textMuted, this));
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("UnscheduledHeader"));
  header_->setTextFormat(Qt::PlainText);
  QFont small = header_->font();
  small.setPixelSize(PaletteMetrics::kSheetSectionPx);
  small.setWeight(QFont::DemiBold);
  small.setLetterSpacing(QFont::AbsoluteSpacing, PaletteMetrics::kSheetSectionSpacing);
  header_->setFont(small);
  header_->setStyleSheet(QStringLiteral("color: %1;").arg(trayInk(colors_.textMuted)));
  head->addWidget(header_, 1);
  column->addLayout(head);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  rows_ = new QWidget(scroll_);
  rows_->setStyleSheet(QStringLiteral("background: transparent;"));
  column_ = new QVBoxLayout(rows_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // QScrollArea wants the layout set on the widget before this call, and takes ownership of the
  // widget here.
  scroll_->setWidget(rows_);
  column->addWidget(scroll_);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(
      QStringLiteral("background: %1; border: none;").arg(trayInk(colors_.hairline)));
  column->addWidget(divider);

  // The first fill is done by hand, without relying on listen() to report the current value. It
  // has to come after the widgets are built, because refill() writes to header_, column_ and
  // scroll_.
  container_.listen(unscheduledProvider, this, [this](const auto&) { refill(); });
  refill();
}

QString UnscheduledSection::headerText() const {
  return header_->text();
}

// A provider state without a value counts as an empty tray, so the section hides instead of
// keeping rows that may be out of date.
void UnscheduledSection::refill() {
  const auto& tray = container_.read(unscheduledProvider);
  tasks_ = tray.hasValue() ? tray.value() : TaskBlocks();
  setVisible(!tasks_.empty());
  header_->setText(QStringLiteral("UNSCHEDULED · %1").arg(tasks_.size()));
  // takeAt() hands over the layout item, which is deleted at once. The row widget waits for
  // deleteLater(), because a refill may come while that row's own click handler is still running;
  // hiding it keeps it from showing until then.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  for (const TaskBlock& task : tasks_) {
    const QString id = task.id;
    auto* row = new TrayRow([this, id] { open(id); }, rows_);
    row->setProperty("taskId", id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(PaletteMetrics::kSheetPadX, 0, 10, 0);
    line->setSpacing(10);
    line->addWidget(new ColourDot(TaskBlockX::color(task), FilesSheetStyle::kTrayDotPx, row));
    const QString title = task.title.trimmed();
    auto* label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    QFont face = label->font();
    face.setPixelSize(PaletteMetrics::kSheetRowTextPx);
    label->setFont(face);
    // The Ignored policy stops a long title from setting the row's width, which matters because
    // the horizontal scroll bar is off.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QString shown = title.isEmpty() ? QStringLiteral("Untitled") : title;
    // The row is not laid out yet, so the title is cut at a fixed 380 px and not at the label's
    // width. It is measured with the same font the label was given, or the cut would land
    // elsewhere.
    label->setText(QFontMetrics(face).elidedText(shown, Qt::ElideRight, 380));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(trayInk(colors_.text)));
    line->addWidget(label, 1);
    auto* button = new SheetIconButton(QStringLiteral("event_available"), colors_.accent, 16,
                                       QStringLiteral("Put this on the timeline"), row);
    button->setObjectName(QStringLiteral("UnscheduledSchedule"));
    connect(button, &QAbstractButton::clicked, this, [this, id] { schedule(id); });
    line->addWidget(button);
    column_->addWidget(row);
  }
  // The list is as tall as its rows until it reaches kTrayMaxHeight; from there on it scrolls.
  const int wanted = static_cast<int>(tasks_.size()) * FilesSheetStyle::kTrayRowHeight;
  scroll_->setFixedHeight(std::min(wanted, FilesSheetStyle::kTrayMaxHeight));
}

void UnscheduledSection::open(const QString& id) {
  container_.read(selectionProvider).selectOnly(id);
  closeSheetOf(this);
}

void UnscheduledSection::schedule(const QString& id) {
  // Placing the task may change the tray and whatever else watches it, so the section is not
  // assumed to outlive the call.
  QPointer<UnscheduledSection> self(this);
  const auto placed = container_.read(taskRepositoryProvider)->tasks().scheduleBlock(id);
  if (!placed) {
    printDiagnostic(QStringLiteral("could not schedule the task"), placed.error());
    if (self) emit failed(QStringLiteral("Could not put that task on the timeline."));
    return;
  }
  // Leaves quietly when no block came back, the section is gone or its sheet has closed. self is
  // tested before this is used, so the order of the conditions matters.
  if (!*placed || !self || !openOverlayOf(this)) return;
  const TaskBlock& task = **placed;
  container_.read(selectionProvider).selectOnly(task.id);
  const Instant start = instantFrom(task.start);
  const Instant end = instantFrom(task.end);
  // Half the span is added to the start: a block from 10:00 to 11:00 is centred on 10:30.
  container_.read(timelineViewportProvider).centerOn(start + (end - start) / 2);
  closeSheetOf(this);
}

}  // namespace nolvex
