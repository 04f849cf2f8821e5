#pragma once
// The API tokens section's dialog for a new token's label, and its revoke confirmation.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace nolvex {

class Container;

// "New API token": one field, "What is it for?", answered by "Make token" or Enter.
class NewTokenDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit NewTokenDialog(Container& container, QWidget* parent = nullptr);

  QLineEdit& field() const { return *field_; }
  QPushButton& makeButton() const { return *make_; }
  QPushButton& cancelButton() const { return *cancel_; }

 signals:
  void answered(const QString& label);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* field_;
  QPushButton* cancel_;
  QPushButton* make_;
};

// Shows the dialog over the window of over and answers once: the field's text as typed, or none
// for "Cancel" and any other way of closing (and at once without a window).
void askForTokenLabel(Container& container, QWidget* over,
                      std::function<void(std::optional<QString>)> answer);

// Asks whether to revoke the token of that label; yes only through "Revoke".
void askToRevokeToken(Container& container, QWidget* over, const QString& label,
                      std::function<void(bool yes)> answer);

}  // namespace nolvex
