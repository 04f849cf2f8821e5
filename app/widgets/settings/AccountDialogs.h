#pragma once
// The account section's dialogs: a new display name, a new password with its checks, and the
// confirmation of deleting the account. Typed passwords live only in their fields and are wiped
// when the dialog closes.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nolvex {

class Container;

// What the delete dialog answers: the password typed (none when the word was asked for) and
// whether to erase everything on this device.
struct DeleteAnswer {
  std::optional<QString> password;
  bool eraseLocal = true;
};

class NameDialog final : public QWidget {
  Q_OBJECT

 public:
  NameDialog(Container& container, QWidget* parent = nullptr);
  ~NameDialog() override;

  QLineEdit& field() const { return *field_; }
  QPushButton& saveButton() const { return *save_; }

 signals:
  void answered(const QString& name);

 private:
  QLineEdit* field_;
  QPushButton* save_;
};

class PasswordDialog final : public QWidget {
  Q_OBJECT

 public:
  PasswordDialog(Container& container, QWidget* parent = nullptr);
  ~PasswordDialog() override;

  QLineEdit& current() const { return *current_; }
  QLineEdit& next() const { return *next_; }
  QLineEdit& again() const { return *again_; }
  QLabel& errorLine() const { return *error_; }
  QPushButton& submitButton() const { return *submit_; }

  // The first failing check's sentence, none when the three fields pass.
  static std::optional<QString> check(const QString& current, const QString& next,
                                      const QString& again);

 signals:
  void answered(const QString& current, const QString& next);

 private:
  void submit();

  QLineEdit* current_;
  QLineEdit* next_;
  QLineEdit* again_;
  QLabel* error_;
  QPushButton* submit_;
};

class DeleteAccountDialog final : public QWidget {
  Q_OBJECT

 public:
  // A password account confirms with its password, any other with the word DELETE.
  DeleteAccountDialog(Container& container, bool passwordAccount, QWidget* parent = nullptr);
  ~DeleteAccountDialog() override;

  QLineEdit& field() const { return *field_; }
  QCheckBox& eraseBox() const { return *erase_; }
  QPushButton& deleteButton() const { return *delete_; }

 signals:
  void answered(const DeleteAnswer& answer);

 private:
  // Whether the field holds enough to delete.
  bool ready() const;

  bool passwordAccount_;
  QLineEdit* field_;
  QCheckBox* erase_;
  QPushButton* delete_;
};

// Each shows its dialog over the window of over and answers once: with the dialog's answer, or
// none when it was closed any other way.
void askForName(Container& container, QWidget* over,
                std::function<void(std::optional<QString>)> answer);
void askForNewPassword(Container& container, QWidget* over,
                       std::function<void(std::optional<std::pair<QString, QString>>)> answer);
void askToDeleteAccount(Container& container, QWidget* over, bool passwordAccount,
                        std::function<void(std::optional<DeleteAnswer>)> answer);

}  // namespace nolvex
