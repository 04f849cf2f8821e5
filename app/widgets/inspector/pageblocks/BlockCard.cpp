/*
 * Draws a rounded card around a block's header and editor, with a fill and border that follow
 * selection, hover and the block's hidden flag. The constructor, setInput and the hover events all
 * end in showState, which sends the state to the header, the three eased values and the editor's
 * fade. paintEvent works from the current eased values, not from the flags.
 */
#include "widgets/inspector/pageblocks/BlockCard.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/CardHeader.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace S = PageBlockStyle;

namespace {

double cardFillFor(bool hidden, bool active) {
  // Hidden wins over active, so selecting a hidden card does not raise its fill.
  if (hidden) return S::kCardHiddenFill;
  return active ? S::kCardActiveFill : S::kCardIdleFill;
}

}  // namespace

BlockCard::BlockCard(Container& container, BlockCardInput input, QWidget* parent)
    : QWidget(parent),
      container_(container),
      input_(std::move(input)),
      column_(new QVBoxLayout(this)),
      header_(new CardHeader(
          container,
          [this] {
            // Reads input_ at the time of the call, so a callback replaced through setInput takes
            // effect without touching the header.
            if (input_.onSelect) input_.onSelect();
          },
          this)),
      fill_(container, this, cardFillFor(block().hidden, input_.selected), S::kCardSpan),
      selection_(container, this, input_.selected ? 1 : 0, S::kCardSpan),
      hover_(container, this, 0, S::kCardSpan) {
  setAttribute(Qt::WA_Hover);
  column_->setContentsMargins(static_cast<int>(S::kCardPadding), 6,
                              static_cast<int>(S::kCardPadding), 6);
  column_->setSpacing(4);
  column_->addWidget(header_);
  editor_ = editorForBlock(container, input_.editor, this);
  // Some kinds have no editor; editor_ and editorFade_ then both stay null, which is why later
  // code tests them.
  if (editor_) {
    editorFade_ = new QGraphicsOpacityEffect(editor_);
    editor_->setGraphicsEffect(editorFade_);
    column_->addWidget(editor_);
  }
  showState();
}

// Refreshes the editor made in the constructor and never chooses another one. input_ is replaced
// first because the refresh reads from it.
void BlockCard::setInput(BlockCardInput input) {
  input_ = std::move(input);
  if (editor_) refreshBlockView(editor_, input_.editor);
  showState();
}

void BlockCard::showState() {
  const bool hidden = block().hidden;
  header_->setState(block(), input_.selected, hovered_);
  fill_.setTarget(cardFillFor(hidden, input_.selected || hovered_));
  selection_.setTarget(input_.selected ? 1 : 0);
  hover_.setTarget(hovered_ ? 1 : 0);
  if (editorFade_) {
    editorFade_->setOpacity(hidden ? S::kHiddenEditorOpacity : 1.0);
    // At full opacity the effect is switched off, so the editor paints directly and not through an
    // offscreen image.
    editorFade_->setEnabled(hidden);
  }
  update();
}

void BlockCard::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  const double selected = selection_.value();
  // Slides between the two widths: a share of 0.5 gives the width halfway between them.
  const double borderWidth = S::kCardBorder + (S::kCardSelectedBorder - S::kCardBorder) * selected;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half the width keeps the stroke inside the widget: a border 2 wide is inset by 1 and covers 0
  // to 2.
  const double inset = borderWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  QPainterPath path;
  path.addRoundedRect(box, S::kCardRadius, S::kCardRadius);
  painter.fillPath(path, withAlphaF(colors.raised, fill_.value()));
  // Hover blends the line first and selection then pulls it to the accent, so hover stops showing
  // on a fully selected card.
  const QRgb line = lerpRgb(colors.hairline, colors.border, hover_.value());
  painter.setPen(QPen(QColor::fromRgba(lerpRgb(line, colors.accent, selected)), borderWidth));
  painter.drawPath(path);
}

void BlockCard::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  showState();
  QWidget::enterEvent(event);
}

void BlockCard::leaveEvent(QEvent* event) {
  hovered_ = false;
  showState();
  QWidget::leaveEvent(event);
}

}  // namespace nolvex
