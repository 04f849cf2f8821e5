/*
 * Shows a lane's name, lets it be renamed in place and asks the lane store to delete the lane. A
 * double click opens the field, and Enter, a loss of focus or a press elsewhere in the window ends
 * in commit(), which writes the name if it changed. The editing flag decides between the painted
 * name and the field, hides the close button and makes commit() run once per edit. Deletion starts
 * from the close button or a long press.
 */
#include "widgets/timeline/gutter/TrackHeaderTile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TrackQueries.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/InputMode.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/LiftedText.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/gutter/GutterStyle.h"
#include "widgets/timeline/gutter/LaneRename.h"

namespace nolvex {

TrackHeaderTile::TrackHeaderTile(Container& container, const Track& lane, QWidget* parent)
    : QWidget(parent),
      container_(container),
      laneId_(lane.id),
      name_(lane.name),
      field_(new QLineEdit(lane.name, this)),
      close_(new InkIconButton(QStringLiteral("close"), GutterStyle::kCloseIconSize,
                               GutterStyle::kInkRadius, this)) {
  setMouseTracking(true);
  field_->setFrame(false);
  field_->setTextMargins(0, 0, 0, 0);
  field_->setFont(GutterStyle::nameFont(QFont::DemiBold));
  field_->hide();
  // Fires on Enter and also when the field loses focus, so leaving the field saves the name rather
  // than discarding it.
  connect(field_, &QLineEdit::editingFinished, this, &TrackHeaderTile::commit);
  close_->setToolTip(QStringLiteral("Delete lane"));
  connect(close_, &QAbstractButton::clicked, this, &TrackHeaderTile::deleteLane);
  longPress_.setSingleShot(true);
  // Uses the platform's own press-and-hold time.
  longPress_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&longPress_, &QTimer::timeout, this, &TrackHeaderTile::deleteLane);
  container_.listen(inputKindProvider, this, [this](InputKind) { refreshClose(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    refreshClose();
    update();
  });
  refreshClose();
}

void TrackHeaderTile::setLane(const Track& lane) {
  // The id is not compared: the names column hands a tile only the lane it was made for.
  if (lane.name == name_) return;
  name_ = lane.name;
  // Text being typed is kept when the name changes elsewhere; commit() then compares it with the
  // new name.
  if (!editing_) field_->setText(name_);
  update();
}

bool TrackHeaderTile::touchPreset() const {
  const QWidget* top = window();
  return UiMetrics::forWindowWidth(top ? top->width() : width()).touch;
}

void TrackHeaderTile::refreshClose() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  close_->setColor(QColor::fromRgba(colors.textMuted));
  QPalette palette = field_->palette();
  palette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  palette.setColor(QPalette::Base, Qt::transparent);
  field_->setPalette(palette);
  // Touch input has no hover to reveal the button, so there it shows whenever the name is not
  // being edited.
  close_->setVisible(!editing_ && (hovered_ || usingTouch(container_)));
}

void TrackHeaderTile::startEditing() {
  editing_ = true;
  // Must be read before the field takes the focus, or commit() would hand the keyboard back to the
  // field itself.
  focusBefore_ = QApplication::focusWidget();
  // Starts from the stored name, dropping any text left over from a rename that failed.
  field_->setText(name_);
  field_->show();
  field_->setFocus(Qt::OtherFocusReason);
  field_->selectAll();
  // A press that lands on a view taking no focus would leave the field open: watch them all.
  qApp->installEventFilter(this);
  refreshClose();
  update();
}

void TrackHeaderTile::commit() {
  if (!editing_) return;
  // Cleared before the field is hidden: hiding it or moving its focus can fire editingFinished
  // again, and that nested call must return at the check above.
  editing_ = false;
  qApp->removeEventFilter(this);
  field_->hide();
  // A hidden field must not keep the keyboard, or the window's shortcuts stop answering.
  if (field_->hasFocus()) {
    // The earlier widget may have gone or been hidden during the edit; then the focus is just
    // dropped.
    if (focusBefore_ && focusBefore_->isVisible()) {
      focusBefore_->setFocus(Qt::OtherFocusReason);
    } else {
      field_->clearFocus();
    }
  }
  refreshClose();
  update();
  const std::optional<QString> target = laneRenameTarget(field_->text(), name_);
  if (!target) {
    // Puts the current name back after an empty or unchanged entry, so blank input cannot erase a
    // lane's name.
    field_->setText(name_);
    return;
  }
  // name_ is not set here. The tile goes on painting the old name until setLane brings the new
  // one, so a failed rename leaves the old name showing.
  const Status renamed =
      container_.read(taskRepositoryProvider)->lanes().renameTrack(laneId_, *target);
  if (!renamed.ok()) printDiagnostic(QStringLiteral("lane rename failed"), renamed.error());
}

void TrackHeaderTile::deleteLane() {
  const Result<bool> deleted =
      container_.read(taskRepositoryProvider)->lanes().deleteTrackIfEmpty(laneId_);
  if (!deleted.ok()) {
    printDiagnostic(QStringLiteral("lane delete failed"), deleted.error());
    return;
  }
  // Three outcomes: an error is logged above, true means the lane was deleted, and false means it
  // was refused, which is reported only while this tile is on screen.
  if (!deleted.value() && isVisible()) emit deleteRefused();
}

bool TrackHeaderTile::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The filter sees events for the whole application, so the cheap flag and type checks come
  // first.
  if (editing_ && (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin)) {
    // Presses in other windows (the field's own menu among them) leave the edit alone.
    auto* target = qobject_cast<QWidget*>(watched);
    // Presses on the field or its children belong to the edit; one on another part of this same
    // tile ends it.
    if (target && target->window() == window() && target != field_ &&
        !field_->isAncestorOf(target)) {
      commit();
    }
  }
  // The press is not swallowed, so the click that ends the edit still does its own work.
  return QWidget::eventFilter(watched, event);
}

void TrackHeaderTile::resizeEvent(QResizeEvent*) {
  const int inset = GutterStyle::kInset;
  // With an inset of 10, a tile 150 wide and a button of 24 puts the button at 150 - 5 - 24 = 121,
  // centred by height.
  close_->move(width() - inset / 2 - close_->width(), (height() - close_->height()) / 2);
  const int fieldHeight = field_->sizeHint().height();
  // The field spans both insets because the close button is hidden during an edit; the clamp keeps
  // the width from going negative in a narrow tile.
  field_->setGeometry(inset, (height() - fieldHeight) / 2, std::max(width() - 2 * inset, 0),
                      fieldHeight);
}

void TrackHeaderTile::enterEvent(QEnterEvent*) {
  hovered_ = true;
  refreshClose();
}

void TrackHeaderTile::leaveEvent(QEvent*) {
  hovered_ = false;
  refreshClose();
}

void TrackHeaderTile::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !editing_) startEditing();
}

void TrackHeaderTile::mousePressEvent(QMouseEvent* event) {
  // Holding deletes only in a touch size preset, which depends on the window's width and not on
  // the kind of input.
  if (event->button() == Qt::LeftButton && !editing_ && touchPreset()) longPress_.start();
}

void TrackHeaderTile::mouseReleaseEvent(QMouseEvent*) {
  // A release before the interval ends cancels the pending delete.
  longPress_.stop();
}

void TrackHeaderTile::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  // Drawn before the editing check, so the line under the lane stays while the field is open.
  painter.fillRect(QRectF(0, height() - 1, width(), 1), QColor::fromRgba(colors.hairline));
  if (editing_) return;
  const int inset = GutterStyle::kInset;
  // The name gives way to the close button: at a width of 150 with the button at 121 it gets 111
  // pixels, and 130 when the button is hidden.
  const int right = close_->isVisible() ? close_->x() : width() - inset;
  const int textWidth = right - inset;
  if (textWidth <= 0) return;
  const QFont font = liftedFont(GutterStyle::nameFont());
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRect(inset, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   elidedLines(name_, font, textWidth, GutterStyle::kNameLines));
}

}  // namespace nolvex
