#pragma once
// A field that writes the typing it holds back when it loses the focus, as the editors do.

#include <QLineEdit>
#include <QStringList>

namespace nolvex::testing {

class HoldingField final : public QLineEdit {
 public:
  HoldingField(QStringList& log, QWidget* parent) : QLineEdit(parent), log_(log) {}

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    log_ << "written";
    QLineEdit::focusOutEvent(event);
  }

 private:
  QStringList& log_;
};

}  // namespace nolvex::testing
