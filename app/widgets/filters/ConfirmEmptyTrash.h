#pragma once
// The alert that asks before the trash is emptied: how many tasks go for good, "Cancel" and
// "Delete permanently". It answers once, yes only through its danger button.

#include <QWidget>
#include <functional>

class QPushButton;

namespace nolvex {

class Container;

class ConfirmEmptyTrash final : public QWidget {
  Q_OBJECT

 public:
  ConfirmEmptyTrash(Container& container, qsizetype count, QWidget* parent = nullptr);

  // "This permanently removes 3 tasks. Unlike deleting, this one cannot be undone."
  static QString message(qsizetype count);
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void confirmed();

 private:
  QPushButton* confirm_;
  QPushButton* cancel_;
};

// Shows the alert over the window of over; yes runs only when the user confirms.
void confirmEmptyTrash(Container& container, QWidget* over, qsizetype count,
                       std::function<void()> yes);

}  // namespace nolvex
