#pragma once
// The editor of a toggle: a disclosure arrow and a title, and while open its children in their
// chrome, indented, with the "Add inside" bar.

#include <QAbstractButton>
#include <QHash>
#include <QString>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QVBoxLayout;

namespace nolvex {

class AddBlockBar;
class BlockField;
class FrameChild;
struct BlockFieldInput;

// The round tap target before a toggle's title: an arrow down while open, right while closed.
class ToggleArrow final : public QAbstractButton {
  Q_OBJECT

 public:
  ToggleArrow(Container& container, QWidget* parent = nullptr);

  void setOpen(bool open);
  bool open() const { return open_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Container& container_;
  bool open_ = true;
  bool hovered_ = false;
};

class ToggleEditor final : public BlockEditor {
  Q_OBJECT

 public:
  static const QString kAddLabel;

  ToggleEditor(Container& container, const BlockEditorInput& input, QWidget* parent = nullptr);
  ~ToggleEditor() override;

  // The toggle as last shown or reported.
  const PageBlock& block() const { return current_; }
  ToggleArrow* arrow() const { return arrow_; }
  BlockField* titleField() const { return title_; }
  // The children's chrome in order; none while closed.
  QList<FrameChild*> children() const;
  FrameChild* child(const QString& id) const { return children_.value(id); }
  // Shown only while open.
  AddBlockBar* addBar() const { return addBar_; }
  QWidget* body() const { return body_; }

  // Reports the toggle opened or closed.
  void flip();
  // Appends a new child and reports the toggle.
  void addChild(const PageBlock& block);
  // Replaces the child of the same id in place and reports the toggle.
  void childChanged(const PageBlock& child);

 protected:
  void inputChanged() override;

 private:
  void showBlock();
  void showChildren();
  void dropChildren();
  BlockFieldInput titleInput();
  void report(const PageBlock& next);

  PageBlock current_;
  ToggleArrow* arrow_;
  BlockField* title_;
  QWidget* body_;
  QVBoxLayout* childColumn_;
  AddBlockBar* addBar_;
  QHash<QString, FrameChild*> children_;
};

}  // namespace nolvex
