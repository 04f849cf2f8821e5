#pragma once
// The whole panel while a task is sealed: a lock, "Sealed", and the emoji code pad that opens the
// task for the rest of this run when its code matches.

#include <QWidget>

#include "data/tables/TaskBlocks.h"

class QLabel;

namespace nolvex {

class Container;
class EmojiCodePad;

class SealedTaskView final : public QWidget {
  Q_OBJECT

 public:
  SealedTaskView(Container& container, const TaskBlock& row, QWidget* parent = nullptr);

  // The row as read in the latest build; the pad and the error text stay.
  void setRow(const TaskBlock& row) { row_ = row; }

  EmojiCodePad* pad() const { return pad_; }
  // None until a try failed; the text of the latest failure after.
  QString errorText() const;

 private:
  void submit(const QString& code);
  void applyColors();

  Container& container_;
  TaskBlock row_;
  QLabel* title_;
  QLabel* prompt_;
  QLabel* error_;
  EmojiCodePad* pad_;
};

}  // namespace nolvex
