/*
 * Edits two kinds of signature: a ruled line with a name and a date caption, and a pad that is
 * signed with the pointer. On the pad, the canvas collects the points of one stroke and hands it
 * over on release. The pad's editor adds it to the list in state_, gets the new body text back,
 * shows the list on the canvas and reports the block. A body that comes in from outside goes
 * through state_ too, so the canvas follows that list. The name under both kinds is the block's
 * title.
 */
#include "widgets/inspector/pageblocks/SignatureEditors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/MathBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace MathLook = MathBlockStyle;

namespace {

// A one-pixel line in the muted colour with room above it for a hand-written signature.
class SignatureRule final : public QWidget {
 public:
  SignatureRule(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    // The height is the room for writing; the rule itself takes up just the lowest pixel row.
    setFixedHeight(MathLook::kSignatureLineSpace);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     QColor::fromRgba(blockColors(container_).textMuted));
  }

 private:
  Container& container_;
};

// The part of the name field that both editors share. onChanged is left to the callers, because
// reportsTitle belongs to the editor.
BlockFieldInput signatureNameInput(const BlockEditorInput& editor) {
  BlockFieldInput field =
      blockFieldInput(editor, editor.block.title, QStringLiteral("Signature"), /*targeted=*/false);
  field.style.size = MathLook::kSignatureSmallSize;
  field.style.ink = BlockInk::muted;
  return field;
}

}  // namespace

// The base takes over the input before name_ is made, which is why nameInput can already read it
// through input().
SignatureLine::SignatureLine(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      name_(new BlockField(container, nameInput(), this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(MathLook::kSignatureGap);

  auto* signature = new QWidget(this);
  // A maximum and not a fixed width: in a narrow editor the two columns shrink in proportion to
  // their shares.
  signature->setMaximumWidth(MathLook::kSignatureLineWidth);
  auto* signatureColumn = new QVBoxLayout(signature);
  signatureColumn->setContentsMargins(0, 0, 0, 0);
  signatureColumn->setSpacing(2);
  signatureColumn->addWidget(new SignatureRule(container, signature));
  signatureColumn->addWidget(name_);
  // Bottom alignment keeps the feet of the two columns level when one is taller than the other. No
  // horizontal alignment is given, so a column still fills the width it gets.
  row->addWidget(signature, MathLook::kSignatureLineShare, Qt::AlignBottom);

  auto* date = new QWidget(this);
  date->setMaximumWidth(MathLook::kSignatureDateWidth);
  auto* dateColumn = new QVBoxLayout(date);
  dateColumn->setContentsMargins(0, 0, 0, 0);
  dateColumn->setSpacing(2);
  dateColumn->addWidget(new SignatureRule(container, date));
  auto* dateLabel = new QLabel(QStringLiteral("Date"), date);
  dateLabel->setTextFormat(Qt::PlainText);
  dateLabel->setFont(blockFont(MathLook::kSignatureSmallSize, QFont::Normal));
  QPalette palette = dateLabel->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(blockColors(container).textMuted));
  dateLabel->setPalette(palette);
  dateColumn->addWidget(dateLabel);
  row->addWidget(date, MathLook::kSignatureDateShare, Qt::AlignBottom);
  row->addStretch(0);
}

BlockFieldInput SignatureLine::nameInput() {
  BlockFieldInput field = signatureNameInput(input());
  field.onChanged = reportsTitle();
  return field;
}

// Builds the field's input afresh, so that it carries the current title and not the one from
// construction.
void SignatureLine::inputChanged() { name_->setInput(nameInput()); }

SignatureCanvas::SignatureCanvas(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setFixedSize(MathLook::kPadWidth, MathLook::kPadHeight);
  setCursor(Qt::CrossCursor);
}

// Replaces the finished strokes and leaves current_ alone, so a stroke being drawn survives a
// change of the list.
void SignatureCanvas::setStrokes(const QList<CanvasStroke>& strokes) {
  strokes_ = strokes;
  update();
}

void SignatureCanvas::paintStrokes(QPainter& painter, const QList<CanvasStroke>& strokes) {
  for (const CanvasStroke& stroke : strokes) {
    if (stroke.points.isEmpty()) continue;
    const QColor colour = QColor::fromRgba(stroke.color);
    // A press without a move leaves one point, which has no line to draw. It becomes a filled
    // circle with half the stroke width as its radius: a width of 3 gives a dot 3 across, as thick
    // as a line of that stroke.
    if (stroke.points.size() == 1) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(stroke.points.front(), stroke.width / 2, stroke.width / 2);
      continue;
    }
    QPainterPath path(stroke.points.front());
    // Starts at 1 because the path already begins at point 0.
    for (qsizetype i = 1; i < stroke.points.size(); ++i) path.lineTo(stroke.points[i]);
    painter.setPen(QPen(colour, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A dot drawn earlier in the loop leaves a solid brush behind; without this reset drawPath
    // would fill the area the line encloses.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
}

void SignatureCanvas::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // A one-pixel pen is centred on its path, so the outline is moved in by half a pixel to fill
  // whole pixels. For a width of 200 the box runs from 0.5 to 199.5, and the border covers the
  // first and last pixel columns.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  shape.addRoundedRect(box, MathLook::kPadRadius, MathLook::kPadRadius);
  painter.fillPath(shape, QColor::fromRgba(colors.background));
  painter.save();
  // Keeps ink inside the rounded corners, including points recorded outside the pad.
  painter.setClipPath(shape);
  // The hint goes as soon as the pointer is pressed, since the press sets current_ before a stroke
  // is finished.
  if (strokes_.isEmpty() && !current_) {
    painter.setFont(paintedBlockFont(MathLook::kSignatureSmallSize, QFont::Normal));
    painter.setPen(withAlphaF(colors.textMuted, MathLook::kPadHintAlpha));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("sign here"));
  }
  paintStrokes(painter, strokes_);
  if (current_) paintStrokes(painter, {*current_});
  painter.fillRect(QRectF(MathLook::kPadGuideInset, height() - MathLook::kPadGuideLift,
                          width() - 2 * MathLook::kPadGuideInset, 1),
                   QColor::fromRgba(colors.border));
  // The clip has to go before the border is drawn: half of the pen's width lies outside the shape
  // and would be cut off.
  painter.restore();
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

// Begins a stroke with the press point as its first point. The theme's text colour is stored in
// the stroke, so finished ink keeps the colour it was drawn in when the theme changes.
void SignatureCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  CanvasStroke stroke;
  stroke.points = {event->position()};
  stroke.color = blockColors(container_).text;
  stroke.width = MathLook::kPadStrokeWidth;
  stroke.tool = CanvasTool::pen;
  stroke.filled = false;
  current_ = stroke;
  emit strokeStarted();
  update();
}

// current_ exists only between a left press and its release, so other moves are ignored. Qt keeps
// sending moves to the pressed widget after the pointer leaves it, so points may lie outside the
// pad.
void SignatureCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!current_) return;
  QList<QPointF> points = current_->points;
  points.append(event->position());
  current_ = current_->copyWith(std::move(points));
  update();
}

void SignatureCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!current_ || event->button() != Qt::LeftButton) return;
  const CanvasStroke finished = *current_;
  // Cleared before the signal goes out, so that listeners see drawing() as false and the stroke is
  // not painted both as current and as finished. The canvas adds it to its own list as well;
  // SignaturePad then replaces that list with its own, so the stroke does not appear twice.
  current_.reset();
  strokes_.append(finished);
  update();
  emit strokeFinished(finished);
}

// The parameter has been moved into the base by the time the members are set up, hence
// this->input() for state_. Clear commits an empty list, the same route a new stroke takes.
SignaturePad::SignaturePad(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      state_(this->input().block.body),
      canvas_(new SignatureCanvas(container, this)),
      name_(new BlockField(container, nameInput(), this)),
      clear_(new GhostButton(container, QStringLiteral("undo"), QStringLiteral("Clear"),
                             /*compact=*/true, [this] { commit({}); }, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(MathLook::kPadRowGap);
  column->addWidget(canvas_, 0, Qt::AlignLeft);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  name_->setFixedWidth(MathLook::kPadNameWidth);
  row->addWidget(name_);
  row->addWidget(clear_);
  row->addStretch(1);
  column->addLayout(row);
  // The signal carries just the new stroke. It is added to the list in state_, not to the
  // canvas's: with two strokes stored, three are committed.
  connect(canvas_, &SignatureCanvas::strokeFinished, this, [this](const CanvasStroke& stroke) {
    QList<CanvasStroke> strokes = state_.strokes();
    strokes.append(stroke);
    commit(std::move(strokes));
  });
  showStrokes();
}

BlockFieldInput SignaturePad::nameInput() {
  BlockFieldInput field = signatureNameInput(input());
  field.onChanged = reportsTitle();
  return field;
}

// state_ takes the strokes first, because showStrokes reads them back from it. The canvas is up to
// date before report passes the block on, with nothing but its body changed.
void SignaturePad::commit(QList<CanvasStroke> strokes) {
  PageBlockChanges changes;
  changes.body = state_.commit(std::move(strokes));
  showStrokes();
  report(input().block.copyWith(changes));
}

void SignaturePad::showStrokes() {
  canvas_->setStrokes(state_.strokes());
  // With no strokes there is nothing to clear, so the button is hidden.
  clear_->setVisible(!state_.strokes().isEmpty());
}

void SignaturePad::inputChanged() {
  name_->setInput(nameInput());
  // The canvas is set again only when receive says so; a change of the title alone need not touch
  // the strokes.
  if (state_.receive(input().block.body)) showStrokes();
}

}  // namespace nolvex
