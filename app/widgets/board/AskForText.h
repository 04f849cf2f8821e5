#pragma once
// The one-line text dialog of the moodboard's tools: a title, a field with a hint, Cancel and
// Save. It answers the text as typed (untrimmed) for Enter or Save, and nothing otherwise.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nolvex {

class Container;

class AskTextDialog final : public QWidget {
  Q_OBJECT

 public:
  AskTextDialog(Container& container, const QString& hint, const QString& title,
                const QString& initial, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLineEdit* field() const { return field_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void answered(const QString& text);

 private:
  void answerWithField();

  QLabel* title_;
  QLineEdit* field_;
  QPushButton* cancel_;
  QPushButton* save_;
};

// Shows the dialog over the window of over and answers once; with no window, nothing at once.
void askForText(Container& container, QWidget* over, const QString& hint, const QString& title,
                std::function<void(std::optional<QString>)> answer, const QString& initial = {});

}  // namespace nolvex
