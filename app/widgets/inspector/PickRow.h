#pragma once
// A bordered row of the log-time dialog: a muted label, the value text and a calendar-edit icon;
// the whole row is the tap target.

#include <QAbstractButton>

namespace nolvex {

class Container;

class PickRow final : public QAbstractButton {
  Q_OBJECT

 public:
  PickRow(Container& container, QString label, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  // The value text, shown after the label.
  void setValue(const QString& value);
  const QString& value() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString label_;
  QString value_;
};

}  // namespace nolvex
