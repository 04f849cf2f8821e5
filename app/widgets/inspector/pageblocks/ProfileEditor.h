#pragma once
// The editor of a profile block, centred in a column: the mark in an outlined circle, the mark
// field, the name and one line about the person.

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
struct BlockFieldInput;

// The 64-pixel outlined circle showing the mark, or the smiling face when it is empty.
class ProfileMarkCircle final : public QWidget {
  Q_OBJECT

 public:
  ProfileMarkCircle(Container& container, QWidget* parent = nullptr);

  void setMark(const QString& mark);
  // What the circle draws.
  const QString& shownMark() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString shown_;
};

class ProfileEditor final : public BlockEditor {
  Q_OBJECT

 public:
  ProfileEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  // The trimmed text kept to its first two user-perceived characters.
  static QString _tidyMark(const QString& text);

  ProfileMarkCircle* markCircle() const { return circle_; }
  BlockField* markField() const { return mark_; }
  BlockField* nameField() const { return name_; }
  BlockField* aboutField() const { return about_; }

 protected:
  void inputChanged() override;

 private:
  QString mark() const;
  BlockFieldInput markInput();
  BlockFieldInput nameInput();
  BlockFieldInput aboutInput();

  ProfileMarkCircle* circle_;
  BlockField* mark_;
  BlockField* name_;
  BlockField* about_;
};

}  // namespace nolvex
