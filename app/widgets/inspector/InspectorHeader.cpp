/*
 * Shows one task in the strip above its page and sends edits made there to the repository. The
 * panel calls showTask with the stored row, which sets the current task id, fills the controls and
 * colours them. Edits go the other way through small callbacks, and the focus flag, for one,
 * changes its look when the written row is shown again. Layout is kept apart from content: the
 * width picks a form, and applyForm moves the same widgets between one row and a stacked column.
 * Theme and text size changes arrive through listeners.
 */
#include "widgets/inspector/InspectorHeader.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/ContentScale.h"
#include "widgets/inspector/HeaderStyle.h"
#include "widgets/inspector/IconPickerRow.h"
#include "widgets/inspector/PageNavigator.h"
#include "widgets/inspector/TagSummary.h"
#include "widgets/inspector/TaskPdfMenu.h"
#include "widgets/inspector/TimeLogButton.h"
#include "widgets/inspector/TitleField.h"

namespace nolvex {

namespace {

// The short vertical bar in the task's colour.
class HeaderColorBar final : public QWidget {
 public:
  explicit HeaderColorBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InspectorColorBar"));
    setFixedSize(HeaderStyle::kColorBarWidth, HeaderStyle::kColorBarHeight);
  }
  void setColor(const QColor& color) {
    // showTask passes the colour on every refresh, so an equal one must not cause a repaint.
    if (color == color_) return;
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    // A radius of half the width turns both ends of the bar into half circles.
    painter.drawRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
  }

 private:
  QColor color_;
};

// The repository is read from the container at each use and not kept by the header.
TaskRepository& headerRepository(Container& container) {
  return *container.read(taskRepositoryProvider);
}

}  // namespace

HeaderGlyphButton::HeaderGlyphButton(QString glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(std::move(glyph)) {
  setFixedSize(HeaderStyle::kIconButtonSize, HeaderStyle::kIconButtonSize);
  setCursor(Qt::PointingHandCursor);
}

void HeaderGlyphButton::setInk(QRgb ink) {
  if (ink == ink_) return;
  ink_ = ink;
  update();
}

void HeaderGlyphButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Held as a double so that halving the margin below keeps a half pixel instead of cutting it
  // off.
  const double size = HeaderStyle::kIconGlyphSize;
  drawIconGlyph(painter, glyph_, QPointF((width() - size) / 2, (height() - size) / 2), size,
                QColor::fromRgba(ink_));
}

// The members are built in the order the class declares them, and some depend on it: pdfMenu_ is
// made inside pdfSlot_, so the slot must stay declared before it.
InspectorHeader::InspectorHeader(Container& container, PageNavigator* navigator, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colorBar_(new HeaderColorBar(this)),
      icon_(new IconPickerRow(
          container,
          [this](const std::optional<QString>& icon) {
            // The task id is read when the icon is set, not when the callback is made, so the
            // write goes to the task last given to showTask.
            headerRepository(container_).fields().setIcon(taskId_, icon);
          },
          this)),
      tags_(new TagSummary(
          container,
          [this](const QStringList& tags) {
            headerRepository(container_).fields().setTags(taskId_, tags);
          },
          this)),
      timeLog_(new TimeLogButton(container, {}, {}, this)),
      navigator_(navigator),
      title_(new TitleField(
          [&container](const QString& taskId, const QString& title) {
            // The title field names the task itself, so this write does not depend on taskId_, and
            // the callback holds the container rather than the header.
            headerRepository(container).fields().setTitle(taskId, title);
          },
          this)),
      scale_(new ContentScaleControl(container, this)),
      focus_(new HeaderGlyphButton(QStringLiteral("bolt"), this)),
      pdfSlot_(new QWidget(this)),
      pdfMenu_(new TaskPdfMenu(container, pdfSlot_)),
      close_(new HeaderGlyphButton(QStringLiteral("close"), this)),
      left_(new QWidget(this)),
      right_(new QWidget(this)),
      column_(new QVBoxLayout(this)),
      top_(new QHBoxLayout) {
  setObjectName(QStringLiteral("InspectorHeader"));
  // The panel makes the navigator without a parent; from here on it is a child of the header and
  // is deleted with it.
  navigator_->setParent(this);
  navigator_->setMinimumWidth(HeaderStyle::kNavigatorMinWidth);
  title_->setMinimumWidth(HeaderStyle::kTitleMinWidth);
  pdfSlot_->setObjectName(QStringLiteral("InspectorPdfMenuSlot"));
  auto* pdfPlace = new QHBoxLayout(pdfSlot_);
  pdfPlace->setContentsMargins(0, 0, 0, 0);
  pdfPlace->addWidget(pdfMenu_);
  focus_->setObjectName(QStringLiteral("InspectorFocusFlag"));
  // Neither glyph has a tooltip; a screen reader still names them.
  focus_->setAccessibleName(QStringLiteral("High focus"));
  close_->setObjectName(QStringLiteral("InspectorClose"));
  close_->setAccessibleName(QStringLiteral("Close"));

  auto* left = new QHBoxLayout(left_);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(HeaderStyle::kGroupSpacing);
  left->addWidget(colorBar_);
  left->addWidget(icon_);
  left->addWidget(tags_);
  left->addWidget(timeLog_);
  auto* right = new QHBoxLayout(right_);
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(2);
  right->addWidget(scale_);
  right->addWidget(focus_);
  right->addWidget(pdfSlot_);
  right->addWidget(close_);

  column_->setContentsMargins(HeaderStyle::kPaddingH, HeaderStyle::kPaddingV,
                              HeaderStyle::kPaddingH, HeaderStyle::kPaddingV);
  column_->setSpacing(HeaderStyle::kRowSpacing);
  // The controls row must stay the first item of the column: applyForm empties the column down to
  // one item and counts on that item being this row.
  column_->addLayout(top_);
  top_->setSpacing(HeaderStyle::kGroupSpacing);
  title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  // Writes the opposite of the flag last shown. highFocus_ itself is left alone until showTask
  // brings the stored row back, so the button follows the store.
  connect(focus_, &QAbstractButton::clicked, this,
          [this] { headerRepository(container_).fields().setHighFocus(taskId_, !highFocus_); });
  connect(close_, &QAbstractButton::clicked, this,
          [this] { container_.read(selectionProvider).clear(); });
  container_.listen(contentScaleProvider, this, [this](const auto&) { applyTitleScale(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { refreshInks(); });
  applyTitleScale();
  refreshInks();
  // appliedForm_ is still empty, so this call does build the row although form_ already says
  // oneRow. The first resize then corrects the form if the header is narrow.
  applyForm(HeaderForm::oneRow);
}

// Runs on every page rebuild of the panel, clock ticks included, so it must be cheap to repeat.
// The id and the flag are set first because the callbacks and refreshInks read them.
void InspectorHeader::showTask(const TaskBlock& row, bool locked, bool showTitle) {
  taskId_ = row.id;
  highFocus_ = row.highFocus;
  pdfMenu_->showTask(row);
  // The cast holds because the constructor makes colorBar_ as a HeaderColorBar; the class is local
  // to this file, so the member is a plain QWidget.
  static_cast<HeaderColorBar*>(colorBar_)->setColor(TaskBlockX::color(row));
  icon_->showIcon(row.icon);
  tags_->showTags(TaskBlockX::tags(row));
  timeLog_->setSpans(TaskBlockX::completedSegments(row));
  // The log action is replaced only when another task is shown, not on each refresh. It carries
  // its own task id, so a span started for one task is not logged to the next one through taskId_.
  if (loggingFor_ != row.id) {
    loggingFor_ = row.id;
    // The repository is held, so a span confirmed after the panel went is still logged.
    timeLog_->setLog([repository = container_.read(taskRepositoryProvider), taskId = row.id](
                         const QDateTime& start, const QDateTime& end) {
      const auto written = repository->completion().logTimeSegment(taskId, start, end);
      if (!written) printDiagnostic(QStringLiteral("could not log the time"), written.error());
    });
  }
  // A stored but empty icon counts as no icon for the title field.
  title_->showTask(row.id, row.title, row.icon.has_value() && !row.icon->isEmpty(), locked);
  title_->setVisible(showTitle);
  refreshInks();
}

void InspectorHeader::refreshInks() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  focus_->setInk(highFocus_ ? colors.accent : colors.textMuted);
  close_->setInk(colors.textSecondary);
  pdfMenu_->setInk(colors.textSecondary);
  // Starts from the title's present palette so that the roles not set here keep their colours.
  QPalette palette = title_->palette();
  palette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  title_->setPalette(palette);
}

void InspectorHeader::applyTitleScale() {
  QFont base = title_->font();
  // The size goes back to kTitlePx before scaling. Without this, a second change of scale would
  // build on the already scaled font.
  base.setPixelSize(HeaderStyle::kTitlePx);
  title_->setFont(scaledContentFont(base, container_.read(contentScaleProvider)));
}

void InspectorHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyForm(headerFormFor(width()));
}

void InspectorHeader::applyForm(HeaderForm form) {
  form_ = form;
  // A resize that stays within one form ends here, before a widget is moved. appliedForm_ is apart
  // from form_ because form_ has a value before the rows were ever filled.
  if (appliedForm_ == form) return;
  appliedForm_ = form;
  // Take the widgets out of the rows without deleting them, then set them in the form's order.
  while (top_->count() > 0) delete top_->takeAt(0);
  while (column_->count() > 1) delete column_->takeAt(1);
  if (form == HeaderForm::oneRow) {
    // The navigator takes what its path needs and gives way first; the title fills the rest.
    navigator_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    top_->addWidget(left_);
    top_->addWidget(navigator_);
    top_->addWidget(title_, 1);
    top_->addWidget(right_);
    return;
  }
  navigator_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  top_->addWidget(left_);
  // The stretch pushes the right group to the far edge, the job the title does in the one-row
  // form.
  top_->addStretch(1);
  top_->addWidget(right_);
  column_->addWidget(navigator_);
  column_->addWidget(title_);
}

}  // namespace nolvex
