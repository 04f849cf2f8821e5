#pragma once
// What every page block editor is given and how it is brought up to date: the block, where its
// edits go, the host's page-part views, the tree controls and the page it sits on.

#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/page/PageBlock.h"

namespace nolvex {

class Container;

// The section's tree, handed to every editor through the cards; remade at each redraw.
struct BlockTreeControls {
  std::optional<QString> selectedId;
  std::function<void(const std::optional<QString>& id)> select;
  // The page-part kinds anywhere in the page's tree.
  QSet<PageBlockKind> placedParts;
  // The drop: the dragged block, the receiving group (none: the top level) and the block it
  // lands after (none: first).
  std::function<void(const QString& id, const std::optional<QString>& intoFrameId,
                     const std::optional<QString>& afterId)>
      reparent;
};

// The view of the inspector section that a page-part kind places, or none.
using PartBuilder = std::function<QWidget*(PageBlockKind kind, QWidget* parent)>;
using BlockChanged = std::function<void(const PageBlock& block)>;

struct BlockEditorInput {
  PageBlock block;
  // Called with the whole edited block (same id and kind) at every change; never writes itself.
  BlockChanged onChanged;
  // None inside a synced block's source view.
  PartBuilder partBuilder;
  // None where the tree is out of reach (a synced block's source): no slots, selection or jumps.
  std::optional<BlockTreeControls> controls;
  QString taskId;
  int page = 1;
};

// The base of every kind's editor. The card keeps one editor per block and hands it each new
// value of its input; an editor updates in place and never takes text from a field that has
// the keyboard focus.
class BlockEditor : public QWidget {
  Q_OBJECT

 public:
  BlockEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr)
      : QWidget(parent), container_(container), input_(std::move(input)) {}
  // Removes the block text fields first, so that their last saves still reach this editor.
  ~BlockEditor() override;

  const BlockEditorInput& input() const { return input_; }
  void setInput(BlockEditorInput input) {
    input_ = std::move(input);
    inputChanged();
  }

 protected:
  // The input changed: show it.
  virtual void inputChanged() {}
  Container& container() const { return container_; }
  // Reports the edited block and keeps it as the block shown, so that a second edit before the
  // new input arrives builds on the first.
  void report(const PageBlock& block) {
    input_.block = block;
    if (input_.onChanged) input_.onChanged(block);
  }
  // A text field's change handler that reports the block with its body, or its title, set to
  // the field's text.
  std::function<void(const QString&)> reportsBody() {
    return [this](const QString& text) {
      PageBlockChanges changes;
      changes.body = text;
      report(input_.block.copyWith(changes));
    };
  }
  std::function<void(const QString&)> reportsTitle() {
    return [this](const QString& text) {
      PageBlockChanges changes;
      changes.title = text;
      report(input_.block.copyWith(changes));
    };
  }

 private:
  Container& container_;
  BlockEditorInput input_;
};

}  // namespace nolvex
