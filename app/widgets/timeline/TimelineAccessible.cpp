/*
 * Presents a timeline canvas to assistive technology as a list holding its child widgets first and
 * the blocks in view after them. The factory makes the list, and the list makes block items when
 * they are asked for, registers them and remembers their ids by task. An item stores only the
 * canvas and a task id, and looks its block up again for each answer. Counting or fetching
 * children also drops the items of blocks that have left the view.
 */
#include "widgets/timeline/TimelineAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <map>
#include <optional>

#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {
namespace {

// Returns a copy, since the list being searched is a temporary; none when the canvas is gone or
// the task is not in view.
std::optional<TimelineCanvas::ShownBlock> shownBlockOf(const TimelineCanvas* canvas,
                                                       const QString& taskId) {
  if (!canvas) return std::nullopt;
  for (const TimelineCanvas::ShownBlock& block : canvas->shownBlocks()) {
    if (block.id == taskId) return block;
  }
  return std::nullopt;
}

// One block of the timeline: it has no widget of its own, so it answers from the canvas's last
// paint.
class BlockAccessible final : public QAccessibleInterface {
 public:
  BlockAccessible(TimelineCanvas* canvas, QString taskId)
      : canvas_(canvas), taskId_(std::move(taskId)) {}

  bool isValid() const override { return shownBlockOf(canvas_, taskId_).has_value(); }
  // There is no QObject to find the item by, so it has to be registered by hand and reached
  // through its id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return canvas_ ? canvas_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(canvas_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    const auto block = shownBlockOf(canvas_, taskId_);
    if (!block) return {};
    if (kind == QAccessible::Description) return block->when;
    if (kind != QAccessible::Name) return {};
    return block->title.isEmpty() ? QStringLiteral("Untitled") : block->title;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const auto block = shownBlockOf(canvas_, taskId_);
    if (!block) return {};
    // The block's rectangle is in canvas coordinates, while accessible rectangles are given on the
    // screen.
    return QRect(canvas_->mapToGlobal(block->rect.topLeft()), block->rect.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const auto block = shownBlockOf(canvas_, taskId_);
    state.invisible = !block;
    state.selectable = true;
    state.selected = block && block->selected;
    return state;
  }

  const QString& taskId() const { return taskId_; }

 private:
  // Turns null when the canvas is destroyed, after which every lookup finds no block and the item
  // reports itself invalid.
  QPointer<TimelineCanvas> canvas_;
  QString taskId_;
};

// The canvas: its child widgets, then one item per block in view.
class TimelineCanvasAccessible final : public QAccessibleWidget {
 public:
  explicit TimelineCanvasAccessible(TimelineCanvas* canvas)
      : QAccessibleWidget(canvas, QAccessible::List, QStringLiteral("Timeline")) {}

  // Registered interfaces belong to the toolkit's registry, so they are deleted there by id and
  // not through a pointer.
  ~TimelineCanvasAccessible() override {
    for (const auto& entry : blocks_) QAccessible::deleteAccessibleInterface(entry.second);
  }

  int childCount() const override {
    return QAccessibleWidget::childCount() + static_cast<int>(shown().size());
  }

  // Block indexes follow the widgets: with two child widgets, index 3 is the second block in view.
  // An index past the last block gives null.
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const std::vector<TimelineCanvas::ShownBlock> blocks = shown();
    const auto at = static_cast<size_t>(index - widgets);
    if (at >= blocks.size()) return nullptr;
    return blockInterface(blocks[at].id);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* block = dynamic_cast<const BlockAccessible*>(child);
    if (!block) return QAccessibleWidget::indexOfChild(child);
    const std::vector<TimelineCanvas::ShownBlock> blocks = shown();
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i].id == block->taskId()) {
        return QAccessibleWidget::childCount() + static_cast<int>(i);
      }
    }
    return -1;
  }

 private:
  std::vector<TimelineCanvas::ShownBlock> shown() const {
    std::vector<TimelineCanvas::ShownBlock> blocks =
        static_cast<TimelineCanvas*>(widget())->shownBlocks();
    // Pruning happens on each read of the list, so no separate signal is needed when blocks leave
    // the view.
    forgetGone(blocks);
    return blocks;
  }

  // The items of blocks no longer in view go, so the registry holds only what is shown.
  void forgetGone(const std::vector<TimelineCanvas::ShownBlock>& blocks) const {
    QSet<QString> inView;
    for (const auto& block : blocks) inView.insert(block.id);
    for (auto it = blocks_.begin(); it != blocks_.end();) {
      if (inView.contains(it->first)) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it->second);
      it = blocks_.erase(it);
    }
  }

  // An item is created on the first request for a task and reused while its block stays in view,
  // so a client is handed the same interface each time.
  QAccessibleInterface* blockInterface(const QString& taskId) const {
    auto found = blocks_.find(taskId);
    if (found == blocks_.end()) {
      auto* block = new BlockAccessible(static_cast<TimelineCanvas*>(widget()), taskId);
      found = blocks_.emplace(taskId, QAccessible::registerAccessibleInterface(block)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }

  // Mutable because the toolkit's queries are const, yet they create and drop items.
  mutable std::map<QString, QAccessible::Id> blocks_;
};

// The toolkit offers factories the names of an object's class and its base classes; null leaves
// the object to another factory.
QAccessibleInterface* timelineFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("nolvex::TimelineCanvas")) return nullptr;
  auto* canvas = qobject_cast<TimelineCanvas*>(object);
  return canvas ? new TimelineCanvasAccessible(canvas) : nullptr;
}

}  // namespace

void installTimelineAccessibility() {
  // A static local is initialised once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(timelineFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace nolvex
