#pragma once
// The in-place editor of one collection cell: commits the text as typed on Enter or when focus
// leaves, only when it differs from the value last given, and never overwrites typing.

#include <QLineEdit>
#include <functional>

namespace nolvex {

class CollectionCellField : public QLineEdit {
  Q_OBJECT

 public:
  using Commit = std::function<void(const QString& text)>;

  CollectionCellField(const QString& value, const QString& hint, bool enabled, bool bold,
                      Commit commit, QWidget* parent = nullptr);

  // A new value from the table; replaces the text only while the field is not focused.
  void setValue(const QString& value);
  void setEditable(bool enabled);
  void setCommit(Commit commit) { commit_ = std::move(commit); }
  const QString& value() const { return value_; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void commitIfChanged();

  QString value_;
  Commit commit_;
};

}  // namespace nolvex
