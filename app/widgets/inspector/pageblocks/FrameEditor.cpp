/*
 * Lays out the children of a group block in order, with a slot before, between and after them, and
 * passes their edits up as one changed group. current_ is the working copy: new input replaces it,
 * and an added or edited child updates it before onChanged runs. showBlock() brings the view in
 * line with it through showEmpty() or showChildren(), reusing child boxes and slots by child id.
 * With tree controls the slots and the empty placeholder take drops; without them they are plain
 * spacers and an outlined box. Padding, fill, border and the clip to rounded corners apply only
 * while the group has children.
 */
#include "widgets/inspector/pageblocks/FrameEditor.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/DropSlot.h"
#include "widgets/inspector/pageblocks/FrameChild.h"
#include "widgets/inspector/pageblocks/FrameGeometry.h"
#include "widgets/inspector/pageblocks/FrameLayout.h"
#include "widgets/inspector/pageblocks/GroupStyle.h"

namespace nolvex {

namespace G = GroupStyle;

namespace {

// The outlined box an empty group shows where its tree is out of reach.
class EmptyGroupBox final : public QWidget {
 public:
  EmptyGroupBox(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    setFixedHeight(G::kEmptyBoxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = blockColors(container_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
    painter.drawRoundedRect(box, G::kEmptyBoxRadius, G::kEmptyBoxRadius);
    painter.setFont(paintedBlockFont(G::kEmptyTextSize));
    painter.setPen(QColor::fromRgba(colors.textMuted));
    painter.drawText(box, Qt::AlignCenter, FrameEditor::kEmptyText);
  }

 private:
  Container& container_;
};

}  // namespace

const QString FrameEditor::kEmptyText = QStringLiteral("Empty group");
const QString FrameEditor::kPlaceholderText =
    QStringLiteral("Empty group — drop a block here, or add one below");
const QString FrameEditor::kAddLabel = QStringLiteral("Add to this group");

FrameEditor::FrameEditor(Container& container, const BlockEditorInput& input, QWidget* parent)
    : BlockEditor(container, input, parent),
      current_(input.block),
      column_(new QVBoxLayout(this)),
      items_(new QWidget(this)),
      layout_(new FrameLayout(items_)),
      addBar_(new AddBlockBar(container, {.onAdd = nullptr,
                                          .onAddMany = nullptr,
                                          .placedParts = {},
                                          .label = kAddLabel},
                              this)) {
  column_->setSpacing(0);
  column_->addWidget(items_);
  column_->addSpacing(G::kBarGap);
  column_->addWidget(addBar_);
  showBlock();
}

FrameEditor::~FrameEditor() {
  // The children go first: their editors may still report while this group is whole.
  layout_->clearItems();
  // Left to QWidget's destructor, they would die after current_ and the other members, and a last
  // report would reach childChanged() with those gone.
  qDeleteAll(children_);
  children_.clear();
}

QList<FrameChild*> FrameEditor::children() const {
  QList<FrameChild*> inOrder;
  for (const PageBlock& child : current_.children) {
    if (FrameChild* chrome = children_.value(child.id)) inOrder.append(chrome);
  }
  return inOrder;
}

DropSlot* FrameEditor::slotAfter(const std::optional<QString>& id) const {
  if (current_.children.isEmpty()) return id ? nullptr : placeholder_;
  if (!slotsAreDrops_) return nullptr;
  // The cast holds because showChildren() discards the slots whenever slotsAreDrops_ changes. No
  // id looks up the empty key, which is the slot before the first child.
  return static_cast<DropSlot*>(slots_.value(id.value_or(QString())));
}

int FrameEditor::gapCount() const {
  return slotsAreDrops_ || current_.children.isEmpty() ? 0 : static_cast<int>(slots_.size());
}

QWidget* FrameEditor::emptyBox() const {
  // isHidden() tells of an explicit hide only, so the box is found even while the window around it
  // has not been shown.
  return emptyBox_ && !emptyBox_->isHidden() ? emptyBox_ : nullptr;
}

void FrameEditor::inputChanged() {
  current_ = input().block;
  showBlock();
}

bool FrameEditor::decorated() const {
  // An empty group counts as undecorated whatever its frame says, so its single box keeps the full
  // width.
  return !current_.children.isEmpty() && current_.frame.isDecorated();
}

void FrameEditor::showBlock() {
  const auto& controls = input().controls;
  addBar_->setInput({.onAdd = [this](const PageBlock& block) { addChild(block); },
                     .onAddMany = nullptr,
                     .placedParts = controls ? controls->placedParts : QSet<PageBlockKind>(),
                     .label = kAddLabel});
  if (current_.children.isEmpty()) {
    showEmpty();
  } else {
    showChildren();
  }
  // The decoration's padding, for a group that shows children.
  const int pad = current_.children.isEmpty() ? 0 : static_cast<int>(current_.frame.padding);
  column_->setContentsMargins(pad, pad, pad, pad);
  // The clip and the background depend on the new frame and on whether there are children, so both
  // are refreshed even when the size stays the same.
  updateClip();
  update();
}

void FrameEditor::showEmpty() {
  dropAll();
  layout_->clearItems();
  // The empty group ignores its own layout: one full-width box.
  layout_->setFrame(PageFrame());
  const auto& controls = input().controls;
  if (controls) {
    if (emptyBox_) emptyBox_->hide();
    DropSlotInput slotInput{.afterId = std::nullopt,
                            .intoFrameId = current_.id,
                            .onDrop = controls->reparent,
                            .axis = Qt::Vertical,
                            .thickness = 0,
                            .placeholder = kPlaceholderText};
    if (placeholder_) {
      placeholder_->setInput(std::move(slotInput));
    } else {
      placeholder_ = new DropSlot(container(), std::move(slotInput), items_);
    }
    placeholder_->show();
    layout_->addChild(placeholder_, true);
    return;
  }
  if (placeholder_) placeholder_->hide();
  if (!emptyBox_) emptyBox_ = new EmptyGroupBox(container(), items_);
  emptyBox_->show();
  layout_->addChild(emptyBox_, true);
}

QWidget* FrameEditor::slotFor(const QString& key, const std::optional<QString>& afterId,
                              double thickness) {
  const auto& controls = input().controls;
  const Qt::Orientation axis = current_.frame.isRow() ? Qt::Horizontal : Qt::Vertical;
  const int size = static_cast<int>(thickness);
  // A kept slot is cast by the presence of controls alone, which is valid only because
  // showChildren() empties slots_ when controls appear or vanish.
  if (QWidget* kept = slots_.value(key)) {
    if (controls) {
      static_cast<DropSlot*>(kept)->setInput({.afterId = afterId,
                                              .intoFrameId = current_.id,
                                              .onDrop = controls->reparent,
                                              .axis = axis,
                                              .thickness = size,
                                              .placeholder = std::nullopt});
    } else {
      kept->setFixedSize(axis == Qt::Vertical ? QSize(QWIDGETSIZE_MAX, size)
                                              : QSize(size, QWIDGETSIZE_MAX));
    }
    return kept;
  }
  QWidget* made = nullptr;
  if (controls) {
    made = new DropSlot(container(),
                        {.afterId = afterId,
                         .intoFrameId = current_.id,
                         .onDrop = controls->reparent,
                         .axis = axis,
                         .thickness = size,
                         .placeholder = std::nullopt},
                        items_);
  } else {
    made = new QWidget(items_);
    if (axis == Qt::Vertical) {
      made->setFixedHeight(size);
    } else {
      made->setFixedWidth(size);
    }
  }
  slots_.insert(key, made);
  return made;
}

// Children a and b produce slot, a, slot, b, slot, with the slot keys empty, a and b. Should a
// leave, b's box and slot are reused under their keys and the two loops at the end remove those of
// a. Ids must be unique and not empty, since a repeated id would put one box in the layout twice
// and an empty one would share the first slot's key.
void FrameEditor::showChildren() {
  if (placeholder_) placeholder_->hide();
  if (emptyBox_) emptyBox_->hide();
  const auto& controls = input().controls;
  // Both kinds of slot live in one map, so a change of kind throws the whole set away before
  // slotFor() looks anything up.
  if (slotsAreDrops_ != controls.has_value()) {
    qDeleteAll(slots_);
    slots_.clear();
    slotsAreDrops_ = controls.has_value();
  }
  layout_->clearItems();
  layout_->setFrame(current_.frame);
  const double thickness = frameSlotSize(current_.frame.gap);
  QSet<QString> childIds;
  QSet<QString> slotKeys;
  layout_->addSlot(slotFor(QString(), std::nullopt, thickness));
  slotKeys.insert(QString());
  for (const PageBlock& child : current_.children) {
    FrameChildInput childInput{
        .editor = {.block = child,
                   .onChanged = [this](const PageBlock& edited) { childChanged(edited); },
                   .partBuilder = input().partBuilder,
                   .controls = controls,
                   .taskId = input().taskId,
                   .page = input().page},
        .grow = child.grow};
    FrameChild* chrome = children_.value(child.id);
    // A kept box is refreshed, not rebuilt, so its editor widget lives on through a redraw.
    if (chrome) {
      chrome->setInput(std::move(childInput));
    } else {
      chrome = new FrameChild(container(), std::move(childInput), items_);
      children_.insert(child.id, chrome);
    }
    // A widget made after its parent is already on screen stays hidden until it is shown
    // explicitly.
    chrome->show();
    layout_->addChild(chrome, child.grow);
    QWidget* slot = slotFor(child.id, child.id, thickness);
    slot->show();
    layout_->addSlot(slot);
    childIds.insert(child.id);
    slotKeys.insert(child.id);
  }
  slots_.value(QString())->show();
  for (auto it = children_.begin(); it != children_.end();) {
    if (childIds.contains(it.key())) {
      ++it;
      continue;
    }
    // deleteLater() waits for the event loop, so a box whose own handler led here is not destroyed
    // under it; hiding it takes it off the screen meanwhile.
    it.value()->hide();
    it.value()->deleteLater();
    it = children_.erase(it);
  }
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (slotKeys.contains(it.key())) {
      ++it;
      continue;
    }
    it.value()->hide();
    it.value()->deleteLater();
    it = slots_.erase(it);
  }
}

void FrameEditor::dropAll() {
  for (FrameChild* chrome : std::as_const(children_)) {
    chrome->hide();
    chrome->deleteLater();
  }
  children_.clear();
  for (QWidget* slot : std::as_const(slots_)) {
    slot->hide();
    slot->deleteLater();
  }
  slots_.clear();
}

void FrameEditor::addChild(const PageBlock& block) {
  QList<PageBlock> children = current_.children;
  children.append(block);
  report(current_.copyWith({.children = children}));
  // Unlike an edit inside a child, an added child has no box yet, so the view is rebuilt after the
  // report.
  showBlock();
}

void FrameEditor::childChanged(const PageBlock& child) {
  QList<PageBlock> children = current_.children;
  bool found = false;
  for (PageBlock& each : children) {
    if (each.id != child.id) continue;
    each = child;
    found = true;
  }
  // A box that waits for deletion can still report; its id is no longer in current_, so that late
  // change is dropped.
  if (!found) return;
  // The child's editor already shows its change; only the copy travels up.
  report(current_.copyWith({.children = children}));
}

void FrameEditor::report(const PageBlock& next) {
  // Stored before the callback, so two edits in a row add up even if no new input arrives between
  // them: the second copy starts from the first.
  current_ = next;
  if (input().onChanged) input().onChanged(current_);
}

void FrameEditor::paintEvent(QPaintEvent*) {
  if (!decorated()) return;
  const PageFrame& frame = current_.frame;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The one-pixel border needs its centre on pixel centres to stay sharp, hence the half-pixel
  // inset.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, frame.radius, frame.radius);
  if (frame.hasFill()) painter.fillPath(path, QColor::fromRgba(frame.fill));
  if (frame.hasBorder()) {
    painter.setPen(QPen(QColor::fromRgba(frame.border), 1));
    painter.drawPath(path);
  }
}

void FrameEditor::resizeEvent(QResizeEvent* event) {
  BlockEditor::resizeEvent(event);
  // The mask is cut for one exact size, so each resize must build it again.
  updateClip();
}

void FrameEditor::updateClip() {
  // Content is cut to the rounded corners of a decorated group.
  if (!decorated() || current_.frame.radius <= 0) {
    clearMask();
    return;
  }
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), current_.frame.radius, current_.frame.radius);
  // A mask works in whole pixels and also limits where the mouse reaches, so clicks outside the
  // rounded corners pass this widget by.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace nolvex
