#pragma once
// The editor of a group: its children in their chrome, laid out as a column, a row or a
// wrapping row with drop slots between them, its decoration, and the "Add to this group" bar.

#include <QHash>
#include <QString>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QVBoxLayout;

namespace nolvex {

class AddBlockBar;
class DropSlot;
class FrameChild;
class FrameLayout;

class FrameEditor final : public BlockEditor {
  Q_OBJECT

 public:
  static const QString kEmptyText;
  static const QString kPlaceholderText;
  static const QString kAddLabel;

  FrameEditor(Container& container, const BlockEditorInput& input, QWidget* parent = nullptr);
  ~FrameEditor() override;

  // The group as last shown or reported.
  const PageBlock& block() const { return current_; }
  // The children's chrome in order.
  QList<FrameChild*> children() const;
  FrameChild* child(const QString& id) const { return children_.value(id); }
  // The drop slot after a child (none: before the first child, or the empty group's
  // placeholder); none without tree controls.
  DropSlot* slotAfter(const std::optional<QString>& id) const;
  // The plain gaps drawn in place of slots without tree controls.
  int gapCount() const;
  // The box "Empty group" shown by an empty group without tree controls, when shown.
  QWidget* emptyBox() const;
  AddBlockBar* addBar() const { return addBar_; }

  // Appends a new child and reports the group.
  void addChild(const PageBlock& block);
  // Replaces the child of the same id in place and reports the group.
  void childChanged(const PageBlock& child);

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showBlock();
  void showEmpty();
  void showChildren();
  QWidget* slotFor(const QString& key, const std::optional<QString>& afterId, double thickness);
  void dropAll();
  void report(const PageBlock& next);
  void updateClip();
  bool decorated() const;

  PageBlock current_;
  QVBoxLayout* column_;
  QWidget* items_;
  FrameLayout* layout_;
  QWidget* emptyBox_ = nullptr;
  DropSlot* placeholder_ = nullptr;
  AddBlockBar* addBar_;
  QHash<QString, FrameChild*> children_;
  // Keyed by the id of the child before them, "" for the first.
  QHash<QString, QWidget*> slots_;
  bool slotsAreDrops_ = false;
};

}  // namespace nolvex
