#pragma once
// The collection table's two small dialogs: "New column" (a name) and "Column from a formula"
// (a name and a formula). Both are window-modal and report through accepted().

#include <QDialog>

class QLineEdit;

namespace nolvex {

class NewColumnDialog : public QDialog {
 public:
  explicit NewColumnDialog(QWidget* parent);
  QString name() const;
  QLineEdit* nameField() const { return name_; }

 private:
  QLineEdit* name_;
};

class FormulaColumnDialog : public QDialog {
 public:
  explicit FormulaColumnDialog(QWidget* parent);
  QString name() const;
  QString formula() const;
  QLineEdit* nameField() const { return name_; }
  QLineEdit* formulaField() const { return formula_; }

 private:
  QLineEdit* name_;
  QLineEdit* formula_;
};

}  // namespace nolvex
