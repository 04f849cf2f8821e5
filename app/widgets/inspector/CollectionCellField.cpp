/*
 * Reports an edit by comparing the shown text with value_, the value last given or committed.
 * Enter and focus loss both lead to commitIfChanged, while setValue moves value_ from the table's
 * side.
 */
#include "widgets/inspector/CollectionCellField.h"

#include <QFocusEvent>

namespace nolvex {

CollectionCellField::CollectionCellField(const QString& value, const QString& hint, bool enabled,
                                         bool bold, Commit commit, QWidget* parent)
    : QLineEdit(value, parent), value_(value), commit_(std::move(commit)) {
  setPlaceholderText(hint);
  setFrame(false);
  QFont weight = font();
  weight.setBold(bold);
  setFont(weight);
  setEditable(enabled);
  // Shows the start of a long value; the cursor would otherwise sit at its end.
  setCursorPosition(0);
  connect(this, &QLineEdit::returnPressed, this, [this] { commitIfChanged(); });
}

void CollectionCellField::setValue(const QString& value) {
  value_ = value;
  if (!hasFocus() && text() != value) {
    setText(value);
    setCursorPosition(0);
  }
}

void CollectionCellField::setEditable(bool enabled) {
  setReadOnly(!enabled);
  setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void CollectionCellField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  commitIfChanged();
}

void CollectionCellField::commitIfChanged() {
  if (isReadOnly() || text() == value_) return;
  // Stored before the callback runs, so Enter followed by focus loss reports the same text once.
  value_ = text();
  if (commit_) commit_(value_);
}

}  // namespace nolvex
