/*
 * Shows one text note and keeps its editor, its box and the saved text in step. Each change in the
 * editor schedules a save and asks for a new layout, for which the live text is measured without
 * zoom; the children are then placed in zoomed coordinates. Select mode decides who gets the
 * pointer: inside it the editor and the handle row answer, outside it presses fall through to the
 * surface. Text not yet handed on depends on the save timer, so paths that end the note either
 * flush it, as the destructor does, or cancel it, as removal and retiring do.
 */
#include "widgets/inspector/canvas/CanvasTextWidget.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasItemStyle.h"

namespace nolvex {

namespace {

QFont canvasNoteFont(QFont font, double pixels) {
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  return font;
}

// The round pencil badge outside the note's top-right corner.
class CanvasTextEditBadge final : public QToolButton {
 public:
  CanvasTextEditBadge(Container& container, QWidget* parent)
      : QToolButton(parent), container_(container) {
    setObjectName(QStringLiteral("CanvasTextEditBadge"));
    setCursor(Qt::PointingHandCursor);
    // A tool button can be reached with Tab by default; this takes the badge out of the tab order.
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& c = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(c.border), 1));
    painter.setBrush(QColor::fromRgba(c.raised));
    // The inset of half a pixel keeps the one-pixel outline inside the widget, so its outer edge
    // is not cut off.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    ThemedIcon::paintGlyph(painter, rect(), QStringLiteral("edit"), height() * 0.6,
                           QColor::fromRgba(c.textSecondary));
  }

 private:
  Container& container_;
};

// The note's editor: plain text with a steady caret of the given width in the accent colour.
class CanvasNoteEditor final : public QPlainTextEdit {
 public:
  CanvasNoteEditor(Container& container, QWidget* parent)
      : QPlainTextEdit(parent), container_(container) {
    // The built-in caret gets no width, because paintEvent draws its own, which does not blink and
    // can be a fraction of a pixel wide.
    setCursorWidth(0);
  }
  void setCaretWidth(double width) {
    caretWidth_ = width;
    viewport()->update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The text is painted first so that the caret lies over it. The caret is drawn on the viewport
    // because cursorRect answers in viewport coordinates.
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus() || isReadOnly()) return;
    QPainter painter(viewport());
    const QRect caret = cursorRect();
    painter.fillRect(QRectF(caret.left(), caret.top(), caretWidth_, caret.height()),
                     QColor::fromRgba(container_.read(themeColorsProvider).state().accent));
  }

 private:
  Container& container_;
  double caretWidth_ = CanvasItemStyle::kTextCaret;
};

}  // namespace

// The base class is initialised before the members, so it reads actions.item before actions is
// moved into textActions_.
CanvasTextWidget::CanvasTextWidget(Container& container, CanvasTextItem item,
                                   CanvasTextActions actions, std::unique_ptr<SaveTimer> saveTimer,
                                   QWidget* parent)
    : CanvasItemWidget(container, actions.item, parent),
      item_(std::move(item)),
      textActions_(std::move(actions)),
      saveTimer_(std::move(saveTimer)),
      editor_(new CanvasNoteEditor(container, this)),
      badge_(new CanvasTextEditBadge(container, this)) {
  setObjectName(QStringLiteral("txt-") + item_.id);
  editor_->setObjectName(QStringLiteral("CanvasTextEditor"));
  editor_->setFrameShape(QFrame::NoFrame);
  editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  editor_->setPlaceholderText(QStringLiteral("Type…"));
  editor_->document()->setDocumentMargin(0);
  // The text is set before textChanged is connected, so loading a note neither schedules a save
  // nor asks for a layout.
  editor_->setPlainText(item_.text);
  // Focus events arrive at the editor itself but mouse presses at its viewport, so both are
  // watched and eventFilter tells them apart.
  editor_->installEventFilter(this);
  editor_->viewport()->installEventFilter(this);
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    scheduleSave();
    relayout();
  });
  connect(badge_, &QToolButton::clicked, this, [this] {
    if (textActions_.edit) textActions_.edit();
  });
  container.listen(themeColorsProvider, this, [this](const auto&) { applyLook(); });
  applyLook();
  applyInputMode();
  // A new note takes the caret once it is on screen, so the user can type at once.
  if (item_.text.isEmpty()) focusAfterFrame();
}

CanvasTextWidget::~CanvasTextWidget() {
  // The editor is a child and is deleted only after this body and the members are gone. Without
  // this, an event it sends on the way out could still be filtered here.
  editor_->removeEventFilter(this);
  editor_->viewport()->removeEventFilter(this);
  // Text typed just before the canvas closed is passed on rather than dropped with the timer.
  if (saveTimer_->pending()) saveNow();
}

// Drops unsaved text instead of passing it on. Should a later change start the timer again,
// saveNow finds no callback to call.
void CanvasTextWidget::retire() {
  saveTimer_->cancel();
  textActions_ = CanvasTextActions();
  CanvasItemWidget::retire();
}

// Measures each line unwrapped and unzoomed. Rounding up and adding 2 leaves a little room beside
// the text: a widest line of 120.3 gives an inner width of 123, unless the minimum or maximum
// takes over.
double CanvasTextWidget::boxWidthFor(const QString& text, double fontSize) {
  const QFontMetricsF metrics(canvasNoteFont(QFont(), fontSize));
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return std::clamp(std::ceil(widest) + 2 * CanvasItemStyle::kTextPadSide + 2,
                    CanvasItemStyle::kTextMinWidth, CanvasItemStyle::kTextMaxWidth);
}

// Uses the editor's text rather than item_.text, so the box grows while the user types and does
// not wait for a save. The result is unzoomed.
QSizeF CanvasTextWidget::boxSize() const {
  const double width = boxWidthFor(editor_->toPlainText(), item_.fontSize);
  const QFontMetricsF metrics(canvasNoteFont(font(), item_.fontSize));
  const double inner = width - 2 * CanvasItemStyle::kTextPadSide;
  // An empty note is measured by its placeholder, which is what the editor shows then.
  const QString text = editor_->toPlainText().isEmpty() ? QStringLiteral("Type…")
                                                        : editor_->toPlainText();
  // TextWrapAnywhere lets a word wider than the box break instead of running past its edge; the
  // height of 1e6 only gives the text room to grow.
  const QRectF used = metrics.boundingRect(QRectF(0, 0, inner, 1e6),
                                           Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
  const double textHeight = std::max(metrics.height(), std::ceil(used.height()));
  return QSizeF(width, CanvasItemStyle::kTextHandleRow + textHeight + CanvasItemStyle::kTextPadBottom);
}

void CanvasTextWidget::setItem(const CanvasTextItem& item) {
  // Compared before item_ is replaced, as the old colour and size are lost afterwards. The layout
  // runs in either case, since the position may have changed too.
  const bool looks = item.color != item_.color || item.fontSize != item_.fontSize;
  item_ = item;
  if (looks) applyLook();
  relayout();
}

// Applies what depends on theme, item or zoom. The font is scaled by the zoom here, whereas
// boxSize measures it unscaled.
void CanvasTextWidget::applyLook() {
  const TarpinColors& c = colors();
  editor_->setFont(canvasNoteFont(font(), item_.fontSize * zoom()));
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, QColor::fromRgba(item_.color));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(c.textMuted));
  // The editor has no background of its own, so the rounded box that paintEvent draws shows
  // through.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Highlight, withAlphaF(c.accent, 0.3));
  editor_->setPalette(palette);
  // The cast holds because the constructor makes editor_ a CanvasNoteEditor and nothing replaces
  // it; keep that if the editor's creation changes.
  static_cast<CanvasNoteEditor*>(editor_)->setCaretWidth(CanvasItemStyle::kTextCaret * zoom());
  editor_->viewport()->setAutoFillBackground(false);
  update();
}

void CanvasTextWidget::resizeEvent(QResizeEvent*) {
  // Font size and caret width depend on the zoom, so they are refreshed together with the
  // geometry.
  applyLook();
  placeChildren();
}

void CanvasTextWidget::placeChildren() {
  const QRectF area = box();
  const double z = zoom();
  editor_->setGeometry(QRectF(area.left() + CanvasItemStyle::kTextPadSide * z,
                              area.top() + CanvasItemStyle::kTextHandleRow * z,
                              area.width() - 2 * CanvasItemStyle::kTextPadSide * z,
                              area.height() - (CanvasItemStyle::kTextHandleRow +
                                               CanvasItemStyle::kTextPadBottom) *
                                                  z)
                           .toAlignedRect());
  // The badge sticks out of the box's top-right corner by the overhang. With an overhang of 8 and
  // a badge of 24 it would reach from 16 inside the right edge to 8 outside it.
  const double badge = CanvasItemStyle::kTextBadge * z;
  const double out = CanvasItemStyle::kOverhang * z;
  badge_->setGeometry(
      QRectF(area.right() + out - badge, area.top() - out, badge, badge).toAlignedRect());
  badge_->raise();
}

// Counts from the right: 0 is the close button, 1 is bring to front. With zoom 1, an icon of 16
// and a gap of 6, button 0 ends 2 before the box's right edge and button 1 ends 24 before it.
QRectF CanvasTextWidget::rowButton(int fromRight) const {
  const double z = zoom();
  const double icon = CanvasItemStyle::kTextRowIcon * z;
  const double right = box().right() - 2 * z - fromRight * (icon + CanvasItemStyle::kTextRowIconGap * z);
  return QRectF(right - icon, box().top() + (CanvasItemStyle::kTextHandleRow * z - icon) / 2,
                icon, icon);
}

// This is the button's painted rectangle, without the 2-pixel margin that mousePressEvent adds
// around it.
std::optional<QRectF> CanvasTextWidget::frontTarget() const {
  if (!selectMode() || !selected()) return std::nullopt;
  return rowButton(1);
}

// The former state is compared so that the caret is moved only on entering the selected state in
// select mode. A call that leaves both as they were must not throw the caret to the end of the
// text.
void CanvasTextWidget::modeChanged(bool wasSelectMode, bool wasSelected) {
  applyInputMode();
  // Selecting the note in select mode, or its edit badge, puts the caret into it.
  if (selectMode() && selected() && !(wasSelectMode && wasSelected)) focusAfterFrame();
}

void CanvasTextWidget::applyInputMode() {
  // A mouse-transparent editor lets the press reach this widget, whose mousePressEvent ignores it
  // and so sends it on to the parent.
  editor_->setAttribute(Qt::WA_TransparentForMouseEvents, !selectMode());
  badge_->setVisible(!selectMode());
  if (selectMode()) {
    setCursor(Qt::ArrowCursor);
  } else {
    unsetCursor();
  }
}

// The zero timer waits until control is back in the event loop, after the constructor or mode
// change has finished. With this as its context, the call is dropped if the note is destroyed
// first.
void CanvasTextWidget::focusAfterFrame() {
  QTimer::singleShot(0, this, [this] {
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->moveCursor(QTextCursor::End);
  });
}

void CanvasTextWidget::scheduleSave() {
  saveTimer_->start(CanvasItemStyle::kTextSaveMs, [this] { saveNow(); });
}

void CanvasTextWidget::saveNow() {
  // Cancelled first, so that a save made early is not followed by a second one from the timer.
  saveTimer_->cancel();
  if (textActions_.textChanged) textActions_.textChanged(editor_->toPlainText());
}

bool CanvasTextWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::FocusOut) {
    // An emptied note disappears as soon as the user leaves it.
    if (editor_->toPlainText().trimmed().isEmpty() && actions().remove) {
      // Without this, the destructor could find a save pending and pass on text for a note that
      // has just been removed.
      saveTimer_->cancel();
      // The remove callback may delete this widget while it runs. The guard is null then, and the
      // event ends here without touching a member or the base class.
      QPointer<CanvasTextWidget> guard(this);
      actions().remove();
      if (!guard) return true;
    }
  } else if (watched == editor_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // The press is not used up here; it goes on to the base filter after the note is selected.
    if (selectMode() && !selected() && actions().select) actions().select();
  }
  return CanvasItemWidget::eventFilter(watched, event);
}

void CanvasTextWidget::paintEvent(QPaintEvent*) {
  const TarpinColors& c = colors();
  const double z = zoom();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = box();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(c.surface, CanvasItemStyle::kTextSurfaceOpacity));
  painter.drawRoundedRect(area, CanvasItemStyle::kTextRadius * z, CanvasItemStyle::kTextRadius * z);
  paintFrame(painter, CanvasItemStyle::kTextRadius);
  const QColor icons = QColor::fromRgba(c.textMuted);
  const int buttons = selected() ? 2 : 0;
  const QRectF row(area.left(), area.top(),
                   rowButton(buttons - 1).left() - area.left() + (buttons ? 0 : 2 * z),
                   CanvasItemStyle::kTextHandleRow * z);
  // The drag icon is centred in the space left of the two buttons, or over the full row when the
  // note is not selected and has no buttons.
  ThemedIcon::paintGlyph(painter, buttons ? row : QRectF(area.left(), area.top(), area.width(),
                                                         CanvasItemStyle::kTextHandleRow * z),
                         QStringLiteral("drag_indicator"), CanvasItemStyle::kTextRowIcon * z, icons);
  if (selected()) {
    ThemedIcon::paintGlyph(painter, rowButton(1), QStringLiteral("flip_to_front"),
                           CanvasItemStyle::kTextRowIcon * z, icons);
    ThemedIcon::paintGlyph(painter, rowButton(0), QStringLiteral("close"),
                           CanvasItemStyle::kTextRowIcon * z, icons);
  }
}

void CanvasTextWidget::mousePressEvent(QMouseEvent* event) {
  // Outside select mode the note lets drawing through: the press goes on to the surface.
  if (!selectMode() || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const QPointF at = event->position();
  // The buttons lie inside the handle row, so they are tested before it; otherwise a press on them
  // would start a move. They count only while selected, as they are painted only then.
  if (selected() && rowButton(1).adjusted(-2, -2, 2, 2).contains(at)) {
    if (actions().bringToFront) actions().bringToFront();
    return;
  }
  if (selected() && rowButton(0).adjusted(-2, -2, 2, 2).contains(at)) {
    // Keeps the destructor from saving the text of a note the user has closed.
    saveTimer_->cancel();
    if (actions().remove) actions().remove();
    return;
  }
  const QRectF row(box().topLeft(), QSizeF(box().width(), CanvasItemStyle::kTextHandleRow * zoom()));
  if (!row.contains(at)) {
    event->ignore();
    return;
  }
  moving_ = true;
  // Global coordinates are used because the note moves under the pointer, which would shift local
  // ones during the drag.
  lastPoint_ = event->globalPosition();
  beginMove();
}

void CanvasTextWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!moving_) {
    const QRectF row(box().topLeft(),
                     QSizeF(box().width(), CanvasItemStyle::kTextHandleRow * zoom()));
    if (selectMode()) setCursor(row.contains(event->position()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
    return;
  }
  // Passes on the step since the last event, not the whole distance: going from 100 to 103 to 107
  // gives 3 and then 4.
  moveBy(event->globalPosition() - lastPoint_);
  lastPoint_ = event->globalPosition();
}

void CanvasTextWidget::mouseReleaseEvent(QMouseEvent*) {
  // A release without a press on the handle row must not call endMove, as no beginMove came before
  // it.
  if (!moving_) return;
  moving_ = false;
  endMove();
}

}  // namespace nolvex
