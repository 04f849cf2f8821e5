#pragma once
// The dialog that asks before every stored thing is deleted: "Cancel", "Back up first" or
// "Delete everything".

#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace nolvex {

class Container;

enum class ResetChoice { cancel, backupFirst, deleteNow };

class ResetDataDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit ResetDataDialog(Container& container, QWidget* parent = nullptr);

  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* backupFirstButton() const { return backupFirst_; }
  QPushButton* deleteButton() const { return delete_; }

 signals:
  void chosen(ResetChoice choice);

 private:
  void choose(ResetChoice choice);

  QPushButton* cancel_;
  QPushButton* backupFirst_;
  QPushButton* delete_;
};

// Shows the dialog over the window of over; answer gets the button pressed, or none when the
// dialog was closed otherwise (also at once without a window).
void askResetChoice(Container& container, QWidget* over,
                    std::function<void(std::optional<ResetChoice>)> answer);

}  // namespace nolvex
