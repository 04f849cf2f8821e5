#pragma once
// The sign-in card over a dimmed screen: the join form with the accounts service, otherwise a
// password form and, for a new account, the e-mail confirmation view.

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace nolvex {

class AuthGateway;
class Container;
class JoinForm;
class PendingTimer;
class SignInFilledButton;

class SignInGate final : public QWidget {
  Q_OBJECT

 public:
  explicit SignInGate(Container& container, QWidget* parent = nullptr);
  ~SignInGate() override;

  bool isBusy() const { return busy_; }
  bool isConfirming() const { return confirming_; }
  QWidget* card() const { return card_; }
  // The join form, or null when the card shows the password form.
  JoinForm* joinForm() const { return join_; }
  QString errorText() const;
  QString noteText() const;

  void _close();
  void _admit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showBody();
  QWidget* header(const QString& title);
  QWidget* passwordForm();
  QWidget* confirmationView();
  void setBusy(bool busy);
  void setError(std::optional<QString> error);
  void setNote(std::optional<QString> note);
  bool mounted() const;
  std::shared_ptr<AuthGateway> gateway() const;

  void _submit();
  void _afterCredential(bool confirmFirst);
  // One timer at a time, running the verification test every few seconds while confirming.
  void startPoll();
  void _checkVerified();
  void _resendVerification();
  void _resetPassword();
  void _google();

  Container& container_;
  QScrollArea* scroll_;
  QWidget* card_;
  QWidget* body_ = nullptr;
  JoinForm* join_ = nullptr;
  QToolButton* close_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* note_ = nullptr;
  QList<QWidget*> passwordControls_;
  SignInFilledButton* submit_ = nullptr;

  bool busy_ = false;
  bool passwordHidden_ = true;
  bool confirming_ = false;
  QString confirmEmail_;
  std::optional<QString> errorValue_;
  std::optional<QString> noteValue_;
  std::unique_ptr<PendingTimer> poll_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
