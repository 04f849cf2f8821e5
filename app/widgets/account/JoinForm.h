#pragma once
// The sign-in card's body with the accounts service: Google through the browser, or a six-digit
// code sent by e-mail, in three steps (first step, code step, browser step).

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nolvex {

class Container;
class PendingTimer;
class SharedAccountGateway;
class SignInFilledButton;
enum class AuthFailure;

class JoinForm final : public QWidget {
  Q_OBJECT

 public:
  JoinForm(Container& container, std::shared_ptr<SharedAccountGateway> gateway, QWidget* header,
           std::function<void()> onAdmitted, QWidget* parent = nullptr);
  ~JoinForm() override;

  bool isBusy() const { return busy_; }
  bool onCodeStep() const { return onCode_ && !onBrowser_; }
  bool onBrowserStep() const { return onBrowser_; }
  int secondsToResend() const { return wait_; }
  // The form's one error line, empty when there is none.
  QString errorText() const;

 signals:
  void busyChanged(bool busy);

 private:
  QWidget* buildFirstStep();
  QWidget* buildCodeStep();
  QWidget* buildBrowserStep();
  void setBusy(bool busy);
  void setError(std::optional<QString> error);
  void refresh();
  bool mounted() const;

  void _send();
  void _startWait();
  void _tick();
  void _verify();
  void _otherEmail();
  void _google();
  void _privacy();
  void codeEdited(const QString& text);

  Container& container_;
  std::shared_ptr<SharedAccountGateway> gateway_;
  std::function<void()> onAdmitted_;

  QLineEdit* email_ = nullptr;
  QLineEdit* code_ = nullptr;
  QPushButton* google_ = nullptr;
  SignInFilledButton* join_ = nullptr;
  SignInFilledButton* continue_ = nullptr;
  QPushButton* otherEmail_ = nullptr;
  QPushButton* resend_ = nullptr;
  QLabel* codeText_ = nullptr;
  QWidget* firstStep_ = nullptr;
  QWidget* codeStep_ = nullptr;
  QWidget* browserStep_ = nullptr;
  QLabel* error_ = nullptr;

  bool busy_ = false;
  bool onCode_ = false;
  bool onBrowser_ = false;
  int wait_ = 0;
  std::unique_ptr<PendingTimer> countdown_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
