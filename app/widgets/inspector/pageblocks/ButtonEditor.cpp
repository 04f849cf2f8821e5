/*
 * Shows a block's title on a clickable face and edits that title and its link in two fields below.
 * Typing in a field reports a changed copy of the block and then refreshes the face from the
 * current input, and an input change from outside refreshes both fields and the face. The face
 * keeps no link of its own: it is told only whether the link can be opened, and the editor looks
 * the link up when a click arrives.
 */
#include "widgets/inspector/pageblocks/ButtonEditor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/OpenLink.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/MathBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace MathLook = MathBlockStyle;

ButtonFace::ButtonFace(Container& container, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A click on the face leaves the keyboard focus where it is, for instance in a field being
  // edited.
  setFocusPolicy(Qt::NoFocus);
}

void ButtonFace::setFace(const QString& label, bool openable) {
  label_ = label;
  openable_ = openable;
  // A disabled button emits no clicked signal, so the link's state decides both the look and the
  // response.
  setEnabled(openable);
  setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setAccessibleName(label);
  update();
}

QRgb ButtonFace::ink() const {
  // An accent brighter than the threshold gets the dark ink, one at or below it the light ink, so
  // the label stands out from its fill.
  return relativeLuminance(blockColors(container_).accent) > MathLook::kButtonLightAbove
             ? MathLook::kButtonDarkInk
             : MathLook::kButtonLightInk;
}

QSize ButtonFace::sizeHint() const { return {120, MathLook::kButtonHeight}; }

void ButtonFace::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), MathLook::kButtonRadius, MathLook::kButtonRadius);
  painter.fillPath(shape, QColor::fromRgba(blockColors(container_).accent));
  const QFont font = paintedBlockFont(MathLook::kButtonLabelSize, QFont::Bold);
  const QFontMetricsF metrics(font);
  const double arrow = openable_ ? MathLook::kButtonArrowGap + MathLook::kButtonArrow : 0;
  const double room = std::max(0.0, width() - 2.0 * MathLook::kButtonPadding - arrow);
  // Blanks around a stored label are shown as stored, not trimmed by the eliding.
  const QString shown = metrics.elidedText(label_, Qt::ElideRight, room);
  const double textWidth = metrics.horizontalAdvance(shown);
  // Label and arrow are centred as one group. On a face 200 wide, with 60 of text and 20 for gap
  // and arrow, the text starts at 60 and the arrow ends at 140, leaving 60 on both sides.
  const double left = (width() - textWidth - arrow) / 2;
  const QColor ink = QColor::fromRgba(this->ink());
  painter.setFont(font);
  painter.setPen(ink);
  // The spare pixel keeps rounding from clipping the last letter.
  painter.drawText(QRectF(left, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   shown);
  if (openable_) {
    drawIconGlyph(painter, QStringLiteral("open_in_new"),
                  QPointF(left + textWidth + MathLook::kButtonArrowGap, (height() - MathLook::kButtonArrow) / 2),
                  MathLook::kButtonArrow, ink);
  }
}

ButtonEditor::ButtonEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      face_(new ButtonFace(container, this)),
      label_(new BlockField(container, labelInput(), this)),
      link_(new BlockField(container, linkInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(face_);
  column->addSpacing(MathLook::kButtonFieldGap);
  column->addWidget(label_);
  column->addSpacing(MathLook::kButtonLinkGap);
  column->addWidget(link_);
  connect(face_, &QAbstractButton::clicked, this, [this] {
    // The link is read at the time of the click, so edits made since construction count, and it is
    // checked again before it is opened.
    const QString target = link();
    if (isOpenableLink(target)) openLink(this->container(), this, target);
  });
  showFace();
}

QString ButtonEditor::link() const {
  return input().block.links.isEmpty() ? QString() : input().block.links.front();
}

BlockFieldInput ButtonEditor::labelInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.title,
                                          QStringLiteral("Button label"), /*targeted=*/false);
  field.style.size = MathLook::kButtonLabelSize;
  field.style.ink = BlockInk::text;
  field.onChanged = [this](const QString& text) {
    PageBlockChanges changes;
    changes.title = text;
    report(input().block.copyWith(changes));
    // showFace reads the title from input(), so it has to come after the report.
    showFace();
  };
  return field;
}

BlockFieldInput ButtonEditor::linkInput() {
  BlockFieldInput field =
      blockFieldInput(input(), link(), QStringLiteral("https://\u2026"), /*targeted=*/false);
  field.style.size = MathLook::kButtonLinkSize;
  field.style.ink = BlockInk::accent2;
  field.onChanged = [this](const QString& text) { setUrl(text); };
  return field;
}

// The typed link becomes the only entry of the block's links.
void ButtonEditor::setUrl(const QString& text) {
  PageBlockChanges changes;
  // Emptying the field stores a list with one empty entry, not an empty list; link() gives an
  // empty text for both.
  changes.links = QStringList{text};
  report(input().block.copyWith(changes));
  showFace();
}

void ButtonEditor::inputChanged() {
  label_->setInput(labelInput());
  link_->setInput(linkInput());
  showFace();
}

void ButtonEditor::showFace() {
  const QString& title = input().block.title;
  // Trimming serves only the test for a blank title: three spaces show as "Button", while " Go "
  // keeps its blanks.
  face_->setFace(title.trimmed().isEmpty() ? QStringLiteral("Button") : title,
              isOpenableLink(link()));
}

}  // namespace nolvex
