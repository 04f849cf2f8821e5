/*
 * Draws the outlined box around one child block and turns presses on its header into selecting or
 * dragging that child. FrameChild owns the input and pushes the block and the tree controls to the
 * header through showState(), at construction and after each setInput(); the editor below is made
 * once and then refreshed in place. The header keeps its own copies and reports a selection
 * through controls_->select, so without controls it neither selects nor drags. A press is held in
 * pressedAt_ until it turns into a drag or is released. The header also registers an accessibility
 * interface that presents it as a button.
 */
#include "widgets/inspector/pageblocks/FrameChild.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockDrag.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GroupStyle.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace G = GroupStyle;

namespace {

// Without tree controls no child counts as selected.
bool childIsSelected(const PageBlock& block, const std::optional<BlockTreeControls>& controls) {
  return controls && controls->selectedId == block.id;
}

// The child's header is announced as a button, selected when its child is.
class FrameChildHeaderAccessible final : public QAccessibleWidget {
 public:
  explicit FrameChildHeaderAccessible(FrameChildHeader* header)
      : QAccessibleWidget(header, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    const auto* header = static_cast<const FrameChildHeader*>(widget());
    if (t == QAccessible::Name) return header->accessibleLabel();
    if (t == QAccessible::Description) return FrameChildHeader::kAccessibleHint;
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectable = true;
    s.selected = static_cast<const FrameChildHeader*>(widget())->selected();
    return s;
  }
};

QAccessibleInterface* frameChildHeaderAccessibleFactory(const QString& className,
                                                        QObject* object) {
  // Qt passes the meta-object's class name, namespace included, so renaming the class or the
  // namespace means changing this string too. The match is also what makes the cast below valid,
  // and null leaves other objects to other factories.
  if (className != QLatin1String("nolvex::FrameChildHeader") || !object ||
      !object->isWidgetType()) {
    return nullptr;
  }
  return new FrameChildHeaderAccessible(static_cast<FrameChildHeader*>(object));
}

void installFrameChildHeaderAccessibility() {
  // The function-local static installs the factory when the first header is built and skips it for
  // later ones.
  static const bool installed = [] {
    QAccessible::installFactory(frameChildHeaderAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

const QString FrameChildHeader::kAccessibleHint =
    QStringLiteral("Tap to select and arrange. Drag to move it, into or out of this group.");

FrameChildHeader::FrameChildHeader(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  installFrameChildHeaderAccessibility();
  setFixedHeight(G::kChildHeaderHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

void FrameChildHeader::setState(const PageBlock& block,
                                const std::optional<BlockTreeControls>& controls) {
  block_ = block;
  controls_ = controls;
  selected_ = childIsSelected(block, controls);
  setCursor(controls ? Qt::OpenHandCursor : Qt::ArrowCursor);
  setAccessibleName(accessibleLabel());
  setAccessibleDescription(kAccessibleHint);
  update();
}

QString FrameChildHeader::accessibleLabel() const {
  return PageBlockKindX::label(block_.kind) +
         (block_.hidden ? QStringLiteral(" block, hidden from the PDF") : QStringLiteral(" block"));
}

QSize FrameChildHeader::sizeHint() const {
  return QSize(120, G::kChildHeaderHeight);
}

void FrameChildHeader::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The header stays in place, faint, while its child is dragged.
  painter.setOpacity(dragging_ ? PageBlockStyle::kDraggingHeaderOpacity : 1.0);
  const QColor ink = selected_ ? QColor::fromRgba(colors.accent)
                               : QColor::fromRgba(colors.textMuted);
  const double top = (height() - G::kChildHeaderIcon) / 2;
  drawIconGlyph(painter, PageBlockKindX::icon(block_.kind), QPointF(0, top), G::kChildHeaderIcon,
                ink);
  double x = G::kChildHeaderIcon + G::kChildHeaderGap;
  const QFont font = paintedBlockFont(G::kChildLabelSize, QFont::Bold, PageBlockStyle::kHeaderLetterSpacing);
  const QFontMetricsF metrics(font);
  const QString notInPdf = QStringLiteral("NOT IN PDF");
  const double pdfWidth =
      block_.hidden ? PageBlockStyle::kNotInPdfGap + metrics.horizontalAdvance(notInPdf) : 0;
  // The mark's width is set aside before the label is cut, so a long label loses letters rather
  // than pushing the mark out. With a width of 200, x at 20 and 70 for the mark, the label gets
  // 110; a header too narrow for both gives 0, not a negative width.
  const double room = std::max(0.0, width() - x - pdfWidth);
  const QString shown =
      metrics.elidedText(PageBlockKindX::label(block_.kind).toUpper(), Qt::ElideRight, room);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
  if (!block_.hidden) return;
  // The mark follows the label as drawn, after any cut, so it sits close to a short label instead
  // of at the right edge.
  x += metrics.horizontalAdvance(shown) + PageBlockStyle::kNotInPdfGap;
  painter.setPen(QColor::fromRgba(colors.accent2));
  painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   notInPdf);
}

void FrameChildHeader::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressedAt_ = event->position().toPoint();
  event->accept();
}

void FrameChildHeader::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !controls_ || !(event->buttons() & Qt::LeftButton)) return;
  // The distance is the sum of both axes. With a threshold of 10, a move by 6 and 3 does not start
  // a drag yet, while 6 and 4 does.
  if ((event->position().toPoint() - *pressedAt_).manhattanLength() <
      QApplication::startDragDistance()) {
    return;
  }
  const QPoint grab = *pressedAt_;
  // Cleared before the drag runs, so later moves cannot start a second one and the release is not
  // taken for a tap; grab holds the point because the reset discards it.
  pressedAt_.reset();
  startDrag(grab);
}

void FrameChildHeader::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the header selects nothing, and the press is forgotten either way.
  const bool tapped = pressedAt_.has_value() && rect().contains(event->position().toPoint());
  pressedAt_.reset();
  if (tapped) tap();
}

void FrameChildHeader::tap() {
  if (controls_ && controls_->select) controls_->select(block_.id);
}

void FrameChildHeader::startDrag(QPoint grab) {
  if (!controls_) return;
  // Copies: selecting redraws the tree, which may hand this header new state.
  const PageBlock dragged = block_;
  tap();
  dragging_ = true;
  update();
  if (!runBlockDrag(container_, this, dragged, grab)) return;
  dragging_ = false;
  update();
}

FrameChild::FrameChild(Container& container, FrameChildInput input, QWidget* parent)
    : QWidget(parent),
      container_(container),
      input_(std::move(input)),
      column_(new QVBoxLayout(this)),
      header_(new FrameChildHeader(container, this)),
      fade_(new QGraphicsOpacityEffect(this)) {
  column_->setContentsMargins(G::kChildPadding, G::kChildPadding, G::kChildPadding,
                              G::kChildPadding);
  column_->setSpacing(G::kChildSpacing);
  column_->addWidget(header_);
  editor_ = editorForBlock(container, input_.editor, this);
  if (editor_) column_->addWidget(editor_);
  // The opacity is set once and showState() only switches the effect on or off. As it sits on the
  // whole widget, a hidden child's header and editor fade together.
  fade_->setOpacity(G::kHiddenChildOpacity);
  setGraphicsEffect(fade_);
  showState();
}

void FrameChild::setInput(FrameChildInput input) {
  input_ = std::move(input);
  if (editor_) refreshBlockView(editor_, input_.editor);
  showState();
}

bool FrameChild::selected() const {
  return childIsSelected(block(), input_.editor.controls);
}

void FrameChild::showState() {
  header_->setState(block(), input_.editor.controls);
  fade_->setEnabled(block().hidden);
  update();
}

void FrameChild::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  const bool isSelected = selected();
  const double outline = isSelected ? G::kChildSelectedOutline : G::kChildOutline;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A stroke is centred on its path, so half its width is taken off each side to keep it inside
  // the widget: an outline of 2 gives an inset of 1. The layout margins do not follow the outline,
  // so selecting never shifts the content.
  const double inset = outline / 2;
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), G::kChildRadius,
                      G::kChildRadius);
  painter.setPen(
      QPen(QColor::fromRgba(isSelected ? colors.accent : colors.hairline), outline));
  painter.drawPath(path);
}

}  // namespace nolvex
