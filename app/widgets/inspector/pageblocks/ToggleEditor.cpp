/*
 * Edits a toggle block from one working copy, current_, which the title, the arrow, the add bar
 * and the child editors all change through report. showBlock brings the widgets in line with that
 * copy: it sets arrow, title and bar, then either builds the child editors or drops them,
 * depending on whether the toggle is expanded. Child editors are kept by block id, so one survives
 * reordering and new input while its child stays in an open toggle. New input from outside
 * replaces the working copy and takes the same path.
 */
#include "widgets/inspector/pageblocks/ToggleEditor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/FrameChild.h"
#include "widgets/inspector/pageblocks/GroupStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace G = GroupStyle;

const QString ToggleEditor::kAddLabel = QStringLiteral("Add inside");

ToggleArrow::ToggleArrow(Container& container, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
  setAccessibleName(QStringLiteral("Collapse"));
}

// Starts in step with the constructor: open_ is true there and the accessible name says Collapse,
// so the early return leaves a matching name.
void ToggleArrow::setOpen(bool open) {
  if (open == open_) return;
  open_ = open;
  setAccessibleName(open ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
  update();
}

QSize ToggleArrow::sizeHint() const {
  return QSize(G::kToggleArrowSize, G::kToggleArrowSize);
}

void ToggleArrow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ToggleArrow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void ToggleArrow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovered_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(colors.accent, G::kToggleArrowHoverFill));
    painter.drawEllipse(QRectF(rect()));
  }
  const double icon = G::kToggleArrowIcon;
  drawIconGlyph(painter,
                open_ ? QStringLiteral("arrow_drop_down") : QStringLiteral("arrow_right"),
                QPointF((width() - icon) / 2, (height() - icon) / 2), icon,
                QColor::fromRgba(colors.textSecondary));
}

// current_ has to be set before title_, because titleInput reads it. The add bar starts without
// callbacks; the showBlock call at the end supplies the real one.
ToggleEditor::ToggleEditor(Container& container, const BlockEditorInput& input, QWidget* parent)
    : BlockEditor(container, input, parent),
      current_(input.block),
      arrow_(new ToggleArrow(container, this)),
      title_(new BlockField(container, titleInput(), this)),
      body_(new QWidget(this)),
      childColumn_(new QVBoxLayout),
      addBar_(new AddBlockBar(container,
                              {.onAdd = nullptr, .onAddMany = nullptr, .placedParts = {},
                               .label = kAddLabel},
                              body_)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(G::kToggleSpacing);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(G::kToggleTitleGap);
  row->addWidget(arrow_, 0, Qt::AlignVCenter);
  row->addWidget(title_, 1, Qt::AlignVCenter);
  column->addLayout(row);
  // The children and the add bar share body_, so hiding that one widget closes the toggle without
  // leaving spacing behind.
  auto* inside = new QVBoxLayout(body_);
  inside->setContentsMargins(G::kToggleIndent, 0, 0, 0);
  inside->setSpacing(G::kToggleSpacing);
  childColumn_->setContentsMargins(0, 0, 0, 0);
  childColumn_->setSpacing(G::kToggleChildGap);
  inside->addLayout(childColumn_);
  inside->addWidget(addBar_);
  column->addWidget(body_);
  connect(arrow_, &QAbstractButton::clicked, this, [this] { flip(); });
  showBlock();
}

ToggleEditor::~ToggleEditor() {
  // The title and the children go first: they may still report while this toggle is whole.
  title_->flushPending();
  for (FrameChild* chrome : std::as_const(children_)) childColumn_->removeWidget(chrome);
  qDeleteAll(children_);
  children_.clear();
}

// The hash has no order, so the block's own child list gives it. A child without an editor is
// skipped, which makes the result empty while the toggle is closed.
QList<FrameChild*> ToggleEditor::children() const {
  QList<FrameChild*> inOrder;
  for (const PageBlock& child : current_.children) {
    if (FrameChild* chrome = children_.value(child.id)) inOrder.append(chrome);
  }
  return inOrder;
}

BlockFieldInput ToggleEditor::titleInput() {
  BlockFieldInput field =
      blockFieldInput(input(), current_.title, QStringLiteral("Toggle title"), false);
  field.style.weight = QFont::DemiBold;
  // A toggle never counts as empty, so its title never takes the focus by itself.
  field.autofocus = false;
  // The callback copies current_ when the text arrives, not when the input was built, so child
  // edits made in between are kept.
  field.onChanged = [this](const QString& text) {
    report(current_.copyWith({.title = text}));
  };
  return field;
}

void ToggleEditor::inputChanged() {
  current_ = input().block;
  showBlock();
}

void ToggleEditor::showBlock() {
  arrow_->setOpen(current_.expanded);
  title_->setInput(titleInput());
  const auto& controls = input().controls;
  addBar_->setInput({.onAdd = [this](const PageBlock& block) { addChild(block); },
                     .onAddMany = nullptr,
                     .placedParts = controls ? controls->placedParts : QSet<PageBlockKind>(),
                     .label = kAddLabel});
  // The children's data lives in current_, so reopening can rebuild their editors from it.
  if (!current_.expanded) {
    // Closed: the children stay in the block but their editors go.
    dropChildren();
    body_->hide();
    return;
  }
  showChildren();
  body_->show();
}

// Matches the editors to current_.children by id: existing ones get new input, missing ones are
// created and leftovers are removed. With editors for A, B and C and a new list C, A, D, the
// editors of C and A are reused in their new order, D is built and B goes.
void ToggleEditor::showChildren() {
  QSet<QString> shown;
  int index = 0;
  for (const PageBlock& child : current_.children) {
    // A toggle ignores its children's grow: they follow its stretching column.
    FrameChildInput childInput{
        .editor = {.block = child,
                   .onChanged = [this](const PageBlock& edited) { childChanged(edited); },
                   .partBuilder = input().partBuilder,
                   .controls = input().controls,
                   .taskId = input().taskId,
                   .page = input().page},
        .grow = false};
    FrameChild* chrome = children_.value(child.id);
    if (chrome) {
      chrome->setInput(std::move(childInput));
      // Taken out first so that the insert below can put it at its new place; the running index
      // then makes the column follow the block's order.
      childColumn_->removeWidget(chrome);
    } else {
      chrome = new FrameChild(container(), std::move(childInput), body_);
      children_.insert(child.id, chrome);
    }
    childColumn_->insertWidget(index++, chrome);
    chrome->show();
    shown.insert(child.id);
  }
  // erase already answers the next entry, so the iterator is advanced by hand only for editors
  // that stay.
  for (auto it = children_.begin(); it != children_.end();) {
    if (shown.contains(it.key())) {
      ++it;
      continue;
    }
    childColumn_->removeWidget(it.value());
    // The deletion waits for the event loop, so an editor whose own handler led here is not
    // destroyed under it. Until then it is still a child of body_, and hiding keeps it from
    // showing outside the layout.
    it.value()->hide();
    it.value()->deleteLater();
    it = children_.erase(it);
  }
}

void ToggleEditor::dropChildren() {
  for (FrameChild* chrome : std::as_const(children_)) {
    childColumn_->removeWidget(chrome);
    chrome->hide();
    chrome->deleteLater();
  }
  children_.clear();
}

// The title is flushed before the copy is made, so that text it still holds back can reach
// current_. Otherwise the flipped block would carry the older title, and showBlock would hand that
// back to the field.
void ToggleEditor::flip() {
  title_->flushPending();
  report(current_.copyWith({.expanded = !current_.expanded}));
  showBlock();
}

// Reporting comes first because showBlock builds the new child's editor from current_. In a closed
// toggle the child is added to the block but gets no editor until the toggle opens.
void ToggleEditor::addChild(const PageBlock& block) {
  QList<PageBlock> children = current_.children;
  children.append(block);
  report(current_.copyWith({.children = children}));
  showBlock();
}

void ToggleEditor::childChanged(const PageBlock& child) {
  QList<PageBlock> children = current_.children;
  bool found = false;
  for (PageBlock& each : children) {
    if (each.id != child.id) continue;
    each = child;
    found = true;
  }
  // A report from a child that has since left the block is dropped, so it cannot bring the child
  // back.
  if (!found) return;
  // The child's editor already shows its change; only the copy travels up.
  report(current_.copyWith({.children = children}));
}

// Hides the base class's report to update the working copy first. Two edits in a row, say a title
// and then a child, therefore build on each other without waiting for the host to send new input.
void ToggleEditor::report(const PageBlock& next) {
  current_ = next;
  BlockEditor::report(next);
}

}  // namespace nolvex
