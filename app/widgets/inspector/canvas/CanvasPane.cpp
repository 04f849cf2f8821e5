/*
 * Shows the drawing editor for one page of a task and keeps it in step with the task's row. Each
 * row change runs follow, which shows an empty pane while there is no value, empties and closes
 * the pane when the task is gone, or passes the row to showRow. That updates the current section
 * or builds another, then lays the label and button over it. Closing means clearing the open
 * canvas cell.
 */
#include "widgets/inspector/canvas/CanvasPane.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/canvas/CanvasPageWrites.h"
#include "state/repository/TaskCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/inspector/canvas/CanvasPaintStyle.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {

namespace {

void closeCanvasPane(Container& container) {
  container.set(openCanvasProvider, std::optional<OpenCanvas>());
}

}  // namespace

CanvasPane::CanvasPane(Container& container, OpenCanvas canvas, QWidget* parent)
    : QWidget(parent),
      container_(container),
      canvas_(std::move(canvas)),
      label_(new QLabel(this)),
      done_(dialogButton(QStringLiteral("Done"), DialogButtonKind::Quiet,
                         container.read(themeColorsProvider).state(), this)) {
  setObjectName(QStringLiteral("CanvasPane"));
  // Qt no longer clears the background with this set, so paintEvent must fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  label_->setObjectName(QStringLiteral("CanvasPaneLabel"));
  label_->setTextFormat(Qt::PlainText);
  // The label lies over the drawing; mouse events pass through it to what is beneath.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = label_->font();
  font.setPixelSize(static_cast<int>(CanvasPaintStyle::kPaneLabelSize));
  font.setWeight(QFont::DemiBold);
  label_->setFont(font);
  label_->hide();
  done_->setObjectName(QStringLiteral("CanvasPaneDone"));
  // The section's done action also hands its tools back; with no drawing shown, just close.
  connect(done_, &QPushButton::clicked, this, [this] {
    if (section_) {
      section_->done();
    } else {
      closeCanvasPane(container_);
    }
  });

  const auto applyColors = [this] {
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText,
               QColor::fromRgba(container_.read(themeColorsProvider).state().textSecondary));
    label_->setPalette(p);
    update();
  };
  applyColors();
  container_.listen(themeColorsProvider, this, [applyColors](const auto&) { applyColors(); });
  rowWatch_ =
      container_.subscribe(blockStreamProvider(canvas_.taskId), [this](const auto&) { follow(); });
  // Applies the row as it stands now, without waiting for a change.
  follow();
}

QString CanvasPane::labelFor(const QString& title, int page, int pageCount) {
  const QString trimmed = title.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Canvas");
  if (pageCount < 2) return trimmed;
  // The title "  Plan " on page 2 of 3 gives "Plan · p.2"; with a single page it gives "Plan".
  return trimmed + QStringLiteral(" · p.") + QString::number(page);
}

void CanvasPane::follow() {
  const auto& row = container_.read(blockStreamProvider(canvas_.taskId));
  if (!row.hasValue()) {
    showEmpty();
    return;
  }
  // A task moved to the trash is gone for the canvas too.
  if (!row.value() || row.value()->deleted) {
    showEmpty();
    if (!closeQueued_) {
      closeQueued_ = true;
      // Deferred to the event loop, so the cell is not changed from inside the row's notification
      // or this constructor. With this as context the call is dropped if the pane is destroyed
      // first, and closeQueued_ keeps repeated row changes from queuing more.
      QTimer::singleShot(0, this, [this] { closeIfStillOpen(); });
    }
    return;
  }
  showRow(*row.value());
}

void CanvasPane::closeIfStillOpen() {
  closeQueued_ = false;
  // Another task may have been opened since the close was queued, and its canvas must stay open.
  const auto open = container_.read(openCanvasProvider);
  if (open && open->taskId == canvas_.taskId) closeCanvasPane(container_);
}

void CanvasPane::showEmpty() {
  delete section_;
  // The done button and resizeEvent test this pointer, so it must not outlive the section.
  section_ = nullptr;
  page_ = 0;
  label_->hide();
  update();
}

void CanvasPane::showRow(const TaskBlock& row) {
  const int pages = TaskBlockX::pageCount(row);
  // Page 5 of a 3-page task becomes 3. The inner max keeps the upper bound at 1 or more when the
  // count is 0, as std::clamp needs ordered bounds.
  const int page = std::clamp(canvas_.pageIndex, 1, std::max(1, pages));
  const std::optional<QString> content = pageCanvasJson(row, page);
  const QString key = QStringLiteral("canvas-pane-%1-%2").arg(row.id).arg(page);
  page_ = page;
  // The key holds the task and the page. While both stay the same, the section is kept and only
  // gets new content; otherwise it is rebuilt, because its callbacks are bound to one page.
  if (section_ && section_->key() == key) {
    section_->setContent(content);
  } else {
    delete section_;
    DrawingCanvasInputs inputs;
    inputs.content = content;
    inputs.fullScreen = true;
    inputs.editable = true;
    const QString taskId = row.id;
    // Captures the task and page by value rather than the pane, so a change is stored to the page
    // this section was built for even after page_ has moved on.
    inputs.onChanged = [&container = container_, taskId, page](const std::optional<QString>& json) {
      storePageCanvas(container, taskId, page, json);
    };
    inputs.onDone = [&container = container_] { closeCanvasPane(container); };
    section_ = new DrawingCanvasSection(container_, key, std::move(inputs), this);
    section_->setGeometry(rect());
    section_->show();
  }
  fullLabel_ = labelFor(row.title, page, pages);
  label_->show();
  layoutOverlay();
}

void CanvasPane::layoutOverlay() {
  const int inset = static_cast<int>(CanvasPaintStyle::kPaneInset);
  const QSize done = done_->sizeHint();
  done_->setGeometry(width() - inset - done.width(), inset, done.width(), done.height());
  // Leaves one inset left of the label and one before the button: a button at x 128 leaves 104,
  // one at x 328 is capped at 260, and a very narrow pane gives 0.
  const double room = std::min(CanvasPaintStyle::kPaneLabelMaxWidth,
                               std::max(0.0, static_cast<double>(done_->x() - 2 * inset)));
  const QFontMetricsF metrics(label_->font());
  // Shortened from the full text each time, so a widened pane gets its title back.
  label_->setText(metrics.elidedText(fullLabel_, Qt::ElideRight, room));
  label_->setGeometry(inset, inset, static_cast<int>(room), done.height());
  // A newly built section is stacked above its older siblings and would cover the label and
  // button.
  label_->raise();
  done_->raise();
}

void CanvasPane::resizeEvent(QResizeEvent*) {
  if (section_) section_->setGeometry(rect());
  layoutOverlay();
}

void CanvasPane::paintEvent(QPaintEvent*) {
  // The surface colour behind the drawing, and the empty pane while no drawing is shown.
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(lerpRgb(colors.background, colors.raised,
                                                    CanvasPaintStyle::kSurfaceTone)));
}

}  // namespace nolvex
