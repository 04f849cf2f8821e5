/*
 * Builds two modal forms out of line edits and a shared Cancel and Add button row, and hands back
 * what was typed. Nothing is checked or stored here: the caller opens a dialog, waits for
 * accepted() and reads name() or formula() while the dialog still exists.
 */
#include "widgets/inspector/CollectionColumnDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nolvex {

namespace {

QDialogButtonBox* collectionDialogButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
  // The box only turns button roles into accepted and rejected; these two links are what close the
  // dialog with a result.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

NewColumnDialog::NewColumnDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewColumnDialog"));
  setWindowTitle(QStringLiteral("New column"));
  setWindowModality(Qt::WindowModal);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("New column"), this);
  title->setTextFormat(Qt::PlainText);
  column->addWidget(title);
  name_ = new QLineEdit(this);
  name_->setPlaceholderText(QStringLiteral("Rating, Author, Status…"));
  connect(name_, &QLineEdit::returnPressed, this, &QDialog::accept);
  column->addWidget(name_);
  column->addWidget(collectionDialogButtons(this));
  // Set before the dialog is shown, so typing can start in the name at once.
  name_->setFocus();
}

// Returned as typed, untrimmed and possibly empty, so the caller decides what a blank name means.
QString NewColumnDialog::name() const { return name_->text(); }

FormulaColumnDialog::FormulaColumnDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormulaColumnDialog"));
  setWindowTitle(QStringLiteral("Column from a formula"));
  setWindowModality(Qt::WindowModal);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Column from a formula"), this);
  title->setTextFormat(Qt::PlainText);
  column->addWidget(title);
  name_ = new QLineEdit(this);
  name_->setPlaceholderText(QStringLiteral("Total, Days left…"));
  column->addWidget(name_);
  formula_ = new QLineEdit(this);
  formula_->setPlaceholderText(QStringLiteral("price * qty"));
  connect(formula_, &QLineEdit::returnPressed, this, &QDialog::accept);
  column->addWidget(formula_);
  auto* help = new QLabel(
      QStringLiteral("+ - * / ( ) and days(due). Use [Unit Price] for a name with spaces."), this);
  help->setTextFormat(Qt::PlainText);
  help->setWordWrap(true);
  // Caps the wrapped help at three text lines: with a line spacing of 16 that is 48 pixels.
  help->setMaximumHeight(help->fontMetrics().lineSpacing() * 3);
  column->addWidget(help);
  column->addWidget(collectionDialogButtons(this));
  name_->setFocus();
}

QString FormulaColumnDialog::name() const { return name_->text(); }
QString FormulaColumnDialog::formula() const { return formula_->text(); }

}  // namespace nolvex
