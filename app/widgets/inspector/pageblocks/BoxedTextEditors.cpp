/*
 * Builds and paints two boxed text blocks whose words are edited in child fields. Each field's
 * input is made from the current block by one function, used both at construction and on a later
 * input change, so the two cannot drift apart. Typed text leaves through the callbacks set there.
 * The boxes are painted by the editors themselves, beneath the fields, and the layout margins keep
 * the fields clear of the bar and the icon.
 */
#include "widgets/inspector/pageblocks/BoxedTextEditors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

namespace {

// The box's outline and its left bar, clipped to the rounded shape.
void paintBarredBox(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& border,
                    const QColor& bar, double barWidth) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The outline's pen is 1 wide and centred on the path. Moved in by half a pixel, a box from 0 to
  // 100 has its path from 0.5 to 99.5, so the stroke fills whole pixels and stays inside the
  // widget.
  const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
  shape.addRoundedRect(inner, TS::kBoxRadius, TS::kBoxRadius);
  painter.fillPath(shape, fill);
  painter.save();
  // The clip gives the square bar the box's rounded corners. It has to be undone before the
  // outline is drawn, or the outer half of the stroke would be cut off.
  painter.setClipPath(shape);
  painter.fillRect(QRectF(inner.left(), inner.top(), barWidth, inner.height()), bar);
  painter.restore();
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

}  // namespace

// The input is moved into the base first; fieldInput then reads it back through input(), so the
// field must not be made before the base.
CalloutEditor::CalloutEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      field_(new BlockField(container, fieldInput(), this)) {
  auto* row = new QHBoxLayout(this);
  // This sum mirrors paintEvent, which draws the icon after the bar and the padding. A change to
  // the icon's place there needs the same change here, or the text runs into it.
  const int left = int(TS::kCalloutBar) + TS::kBoxPadding + int(TS::kCalloutIcon) + TS::kCalloutGap;
  row->setContentsMargins(left, TS::kBoxPadding, TS::kBoxPadding, TS::kBoxPadding);
  row->addWidget(field_);
}

BlockFieldInput CalloutEditor::fieldInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.body, QStringLiteral("the thing not to forget\u2026"),
                      /*targeted=*/true);
  field.multiline = true;
  // Only a block that is still empty asks for the focus, so showing a filled one does not ask to
  // move the cursor.
  field.autofocus = input().block.isEmpty();
  field.onChanged = reportsBody();
  return field;
}

void CalloutEditor::inputChanged() {
  field_->setInput(fieldInput());
}

void CalloutEditor::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container());
  QPainter painter(this);
  paintBarredBox(painter, rect(), withAlphaF(colors.accent, TS::kCalloutFill),
                 withAlphaF(colors.accent, TS::kCalloutBorder), QColor::fromRgba(colors.accent),
                 TS::kCalloutBar);
  drawIconGlyph(painter, QStringLiteral("lightbulb"),
                QPointF(TS::kCalloutBar + TS::kBoxPadding, TS::kBoxPadding + 1), TS::kCalloutIcon,
                QColor::fromRgba(colors.accent));
}

QuoteEditor::QuoteEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      words_(new BlockField(container, wordsInput(), this)),
      source_(new BlockField(container, sourceInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(TS::kQuoteBar) + TS::kBoxPadding, TS::kBoxPadding, TS::kBoxPadding,
                             TS::kBoxPadding);
  column->setSpacing(2);
  column->addWidget(words_);
  column->addWidget(source_);
}

BlockFieldInput QuoteEditor::wordsInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.body, QStringLiteral("quoted\u2026"),
                      /*targeted=*/true);
  field.style.size = TS::kQuoteSize;
  field.style.italic = true;
  field.style.lineHeight = TS::kQuoteLineHeight;
  field.multiline = true;
  field.autofocus = input().block.isEmpty();
  field.onChanged = reportsBody();
  return field;
}

BlockFieldInput QuoteEditor::sourceInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.title,
                                          QStringLiteral("\u2014 who said it"), /*targeted=*/false);
  field.style.size = TS::kQuoteSourceSize;
  field.style.ink = BlockInk::muted;
  field.onChanged = reportsTitle();
  return field;
}

void QuoteEditor::inputChanged() {
  words_->setInput(wordsInput());
  source_->setInput(sourceInput());
}

void QuoteEditor::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container());
  QPainter painter(this);
  // The transparent fill leaves the background as it is: only the bar and the outline are seen.
  paintBarredBox(painter, rect(), Qt::transparent, QColor::fromRgba(colors.border),
                 withAlphaF(colors.accent2, TS::kQuoteBarAlpha), TS::kQuoteBar);
}

}  // namespace nolvex
