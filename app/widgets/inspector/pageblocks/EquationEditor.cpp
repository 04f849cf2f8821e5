/*
 * Edits TeX source and shows it as a drawn formula, falling back to the plain source when it
 * cannot be parsed. Construction and new input both lead to showFormula, which remembers the last
 * source and ink and shows the formula box, the fallback or neither. The formula sits in a scroll
 * area whose height is set by hand, so it is fitted again after a new formula and after each
 * resize. The frame around the source field is painted by the editor itself.
 */
#include "widgets/inspector/pageblocks/EquationEditor.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "theme/TarpinColors.h"
#include "widgets/common/MathView.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/MathBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace MathLook = MathBlockStyle;

EquationEditor::EquationEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      source_(new BlockField(container, sourceInput(), this)),
      caption_(new BlockField(container, captionInput(), this)),
      formulaBox_(new QWidget(this)),
      formulaArea_(new QScrollArea(formulaBox_)),
      formula_(new MathView),
      fallback_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Wide formulas scroll sideways; the area is as tall as the formula.
  formulaArea_->setFrameShape(QFrame::NoFrame);
  formulaArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  formulaArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  formulaArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The formula keeps its own size instead of being stretched to the viewport, which is what lets
  // it overflow and scroll. It also means showFormula must resize it by hand.
  formulaArea_->setWidgetResizable(false);
  // The scroll area takes ownership of the formula, which was created without a parent.
  formulaArea_->setWidget(formula_);
  // This has to follow setWidget, which turns the widget's background fill on.
  formula_->setAutoFillBackground(false);
  formulaArea_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  formulaArea_->viewport()->setAutoFillBackground(false);
  formulaArea_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  formulaBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* formulaMargins = new QVBoxLayout(formulaBox_);
  formulaMargins->setContentsMargins(0, MathLook::kFormulaGap, 0, MathLook::kFormulaGap);
  formulaMargins->addWidget(formulaArea_);
  column->addWidget(formulaBox_);

  fallback_->setTextFormat(Qt::PlainText);
  fallback_->setWordWrap(true);
  fallback_->setTextInteractionFlags(Qt::NoTextInteraction);
  fallback_->setContentsMargins(0, MathLook::kFormulaGap, 0, MathLook::kFormulaGap);
  column->addWidget(fallback_);

  // The layout is kept as a member because paintEvent draws the frame around its geometry.
  sourceBox_ = new QVBoxLayout;
  sourceBox_->setContentsMargins(MathLook::kSourceBoxPadding, MathLook::kSourceBoxPadding / 2,
                                 MathLook::kSourceBoxPadding, MathLook::kSourceBoxPadding / 2);
  sourceBox_->addWidget(source_);
  column->addLayout(sourceBox_);
  column->addSpacing(MathLook::kCaptionGap);
  caption_->setFixedHeight(MathLook::kCaptionHeight);
  column->addWidget(caption_);
  // Comes last, since it shows, hides and sizes the widgets set up above.
  showFormula();
}

BlockFieldInput EquationEditor::sourceInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.body,
                      QStringLiteral("TeX, e.g. E = mc^2 or \\frac{a}{b}"), /*targeted=*/false);
  field.style.size = MathLook::kSourceSize;
  field.style.families = MathLook::kSourceFamilies;
  field.style.lineHeight = MathLook::kSourceLineHeight;
  field.style.ink = BlockInk::text;
  field.multiline = true;
  // An empty block asks for the focus in its source field, so typing can start there.
  field.autofocus = input().block.isEmpty();
  field.onChanged = reportsBody();
  return field;
}

BlockFieldInput EquationEditor::captionInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.title,
                                          QStringLiteral("caption (optional)"), /*targeted=*/false);
  field.style.size = MathLook::kCaptionSize;
  field.style.ink = BlockInk::muted;
  field.onChanged = reportsTitle();
  return field;
}

void EquationEditor::inputChanged() {
  source_->setInput(sourceInput());
  caption_->setInput(captionInput());
  showFormula();
}

// The formula follows the stored source: it is parsed again only when a new body arrives.
void EquationEditor::showFormula() {
  const QString source = input().block.body.trimmed();
  const TarpinColors& colors = blockColors(container());
  const QColor ink = QColor::fromRgba(colors.text);
  // The ink is part of the comparison because the formula is drawn in it: the same source under a
  // new text colour must be set again. The flag lets the first call through whatever the values
  // are.
  if (shownOnce_ && source == shownSource_ && ink == shownInk_) return;
  shownOnce_ = true;
  shownSource_ = source;
  shownInk_ = ink;
  // A source of blanks alone is trimmed to nothing and hides both views, so it is not treated as a
  // parse failure.
  if (source.isEmpty()) {
    formulaBox_->hide();
    fallback_->hide();
    return;
  }
  if (formula_->setFormula(source, MathLook::kFormulaSize, ink)) {
    // The size hint depends on the formula just set, and fitFormulaArea reads the resulting width
    // and height, so the order matters.
    formula_->resize(formula_->sizeHint());
    fitFormulaArea();
    formulaBox_->show();
    fallback_->hide();
    return;
  }
  QFont font;
  font.setFamilies(MathLook::kSourceFamilies);
  font.setPixelSize(static_cast<int>(MathLook::kSourceSize));
  fallback_->setFont(font);
  QPalette palette = fallback_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
  fallback_->setPalette(palette);
  fallback_->setText(source);
  formulaBox_->hide();
  fallback_->show();
}

// The area is as tall as the formula, and room for the scroll bar while the formula is wider
// than the page.
void EquationEditor::fitFormulaArea() {
  // A formula 640 wide and 40 high in an editor 500 wide, with a 12 high scroll bar, gets an area
  // 52 high. At 700 wide it gets 40. Without the extra room the bar would cover the formula's
  // lower part.
  const int scrollBar = formula_->width() > width()
                            ? formulaArea_->horizontalScrollBar()->sizeHint().height()
                            : 0;
  formulaArea_->setFixedHeight(formula_->height() + scrollBar);
}

void EquationEditor::resizeEvent(QResizeEvent* event) {
  BlockEditor::resizeEvent(event);
  // A new width can make the scroll bar necessary or needless. This also corrects the first fit,
  // made in the constructor before the layout had set a width.
  if (formula_->parsed()) fitFormulaArea();
}

void EquationEditor::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half pixel inset centres the 1 pixel line on whole pixels, which keeps the straight edges
  // sharp.
  shape.addRoundedRect(QRectF(sourceBox_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5),
                       MathLook::kSourceBoxRadius, MathLook::kSourceBoxRadius);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

}  // namespace nolvex
