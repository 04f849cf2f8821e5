#pragma once
// The editor of one user quote: its text and author, with "Cancel" and "Save".

#include <QWidget>
#include <optional>

#include "models/shell/Quote.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nolvex {

class Container;

class QuoteEditorDialog final : public QWidget {
  Q_OBJECT

 public:
  // Filled with the existing quote's text and author; empty for a new one.
  QuoteEditorDialog(Container& container, const std::optional<Quote>& existing,
                    QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QPlainTextEdit* textField() const { return text_; }
  QLineEdit* authorField() const { return author_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void saved();

 private:
  QLabel* title_;
  QPlainTextEdit* text_;
  QLineEdit* author_;
  QPushButton* cancel_;
  QPushButton* save_;
};

// Opens the editor over the window of over. After "Save" a trimmed, non-empty text is added as a
// new quote or replaces the existing one's text and author; an empty text stores nothing.
void _openEditor(Container& container, QWidget* over, const std::optional<Quote>& existing);

}  // namespace nolvex
