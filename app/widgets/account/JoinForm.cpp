/*
 * Runs a sign-in card with three steps: email or Google, emailed code, and waiting for the
 * browser. The flags onBrowser_, onCode_ and busy_ and the count wait_ hold the state, and
 * refresh() derives the visible step and the enabled controls from them, so code that changes one
 * must see that refresh() runs. Requests go to the gateway and their answers come back through
 * callbacks, which first check that the form still exists and is mounted. An email leads through
 * _send to the code step and _verify, Google through _google to the browser step, and success on
 * either path ends in onAdmitted_.
 */
#include "widgets/account/JoinForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "core/cells/Container.h"
#include "models/account/AuthFailure.h"
#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "state/account/AuthInput.h"
#include "state/account/SharedAccountGateway.h"
#include "state/notifications/AlertTimers.h"
#include "theme/ThemeColors.h"
#include "widgets/account/FilledButton.h"
#include "widgets/account/GoogleMark.h"
#include "widgets/account/SignInFieldStyle.h"
#include "widgets/account/SignInStyle.h"
#include "widgets/common/BusySpinner.h"

namespace nolvex {

namespace {

const QString kJoinIconAsset = QStringLiteral(":/assets/app_icons/default.png");

// The app icon, scaled into a square with rounded corners.
class JoinAppIcon final : public QWidget {
 public:
  explicit JoinAppIcon(QWidget* parent) : QWidget(parent), picture_(kJoinIconAsset) {
    setFixedSize(SignInStyle::kIconSide, SignInStyle::kIconSide);
    setAccessibleName(QStringLiteral("Nolvex"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), SignInStyle::kIconRadius, SignInStyle::kIconRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(rect(), picture_);
  }

 private:
  QPixmap picture_;
};

// The first step's "or" between two lines in the border colour.
class JoinOrDivider final : public QWidget {
 public:
  JoinOrDivider(const TarpinColors& colors, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Each line is created without a parent; adding it to the row, which is already installed on
    // this widget, makes the divider its owner. Equal stretch on both lines keeps the word
    // centred.
    auto line = [&colors] {
      auto* l = new QWidget();
      l->setFixedHeight(1);
      l->setAutoFillBackground(true);
      QPalette p = l->palette();
      p.setColor(QPalette::Window, QColor::fromRgba(colors.border));
      l->setPalette(p);
      return l;
    };
    auto* word = new QLabel(QStringLiteral("or"));
    word->setStyleSheet(signInLabelStyle(colors.textMuted, SignInStyle::kSmallPx));
    row->addWidget(line(), 1);
    row->addWidget(word);
    row->addWidget(line(), 1);
  }
};

}  // namespace

JoinForm::JoinForm(Container& container, std::shared_ptr<SharedAccountGateway> gateway,
                   QWidget* header, std::function<void()> onAdmitted, QWidget* parent)
    : QWidget(parent),
      container_(container),
      gateway_(std::move(gateway)),
      onAdmitted_(std::move(onAdmitted)) {
  setObjectName(QStringLiteral("JoinForm"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addSpacing(SignInStyle::kIconAbove);
  column->addWidget(new JoinAppIcon(this), 0, Qt::AlignHCenter);
  column->addSpacing(SignInStyle::kIconBelow);
  firstStep_ = buildFirstStep();
  codeStep_ = buildCodeStep();
  browserStep_ = buildBrowserStep();
  column->addWidget(firstStep_);
  column->addWidget(codeStep_);
  column->addWidget(browserStep_);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("joinError"));
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setStyleSheet(signInLabelStyle(colors.danger, SignInStyle::kBodyPx) +
                        QStringLiteral("QLabel { margin-top: 10px; }"));
  column->addWidget(error_);

  column->addSpacing(14);
  auto* privacy = signInTextButton(colors.textMuted, SignInStyle::kSmallPx, QStringLiteral("Privacy"));
  privacy->setObjectName(QStringLiteral("privacyButton"));
  connect(privacy, &QPushButton::clicked, this, [this] { _privacy(); });
  column->addWidget(privacy, 0, Qt::AlignHCenter);
  // This must come after the three steps are built, since refresh() uses their widgets through the
  // member pointers.
  refresh();
}

JoinForm::~JoinForm() = default;

QWidget* JoinForm::buildFirstStep() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* step = new QWidget(this);
  auto* column = new QVBoxLayout(step);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  google_ = signInOutlinedButton(colors, QStringLiteral("Continue with Google"));
  google_->setObjectName(QStringLiteral("googleButton"));
  auto* googleRow = new QHBoxLayout(google_);
  googleRow->setContentsMargins(16, 0, 16, 0);
  // The mark is a child widget that doesn't handle the mouse, so clicks on it pass through to the
  // button beneath.
  googleRow->addWidget(new GoogleMark(SignInStyle::kGoogleMarkSide), 0, Qt::AlignVCenter);
  googleRow->addStretch();
  connect(google_, &QPushButton::clicked, this, [this] { _google(); });
  column->addWidget(google_);

  column->addSpacing(14);
  column->addWidget(new JoinOrDivider(colors, step));
  column->addSpacing(14);

  email_ = signInField(colors, QStringLiteral("Email"), QStringLiteral("you@example.com"),
                         column);
  email_->setObjectName(QStringLiteral("emailField"));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                              Qt::ImhNoPredictiveText);
  connect(email_, &QLineEdit::returnPressed, this, [this] { _send(); });

  column->addSpacing(12);
  join_ = new SignInFilledButton(container_, QStringLiteral("Join"), step);
  join_->setObjectName(QStringLiteral("joinButton"));
  connect(join_, &QAbstractButton::clicked, this, [this] { _send(); });
  column->addWidget(join_);
  return step;
}

QWidget* JoinForm::buildCodeStep() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* step = new QWidget(this);
  auto* column = new QVBoxLayout(step);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  codeText_ = new QLabel(step);
  codeText_->setObjectName(QStringLiteral("codeText"));
  codeText_->setTextFormat(Qt::PlainText);
  codeText_->setWordWrap(true);
  codeText_->setStyleSheet(signInLabelStyle(colors.textSecondary, SignInStyle::kBodyPx));
  column->addWidget(codeText_);

  column->addSpacing(12);
  code_ = signInField(colors, QStringLiteral("Code"), QStringLiteral("123456"), column);
  code_->setObjectName(QStringLiteral("codeField"));
  code_->setInputMethodHints(Qt::ImhDigitsOnly);
  // textChanged also fires for changes made in code, so the clear() calls in _verify and
  // _otherEmail pass through codeEdited as well.
  connect(code_, &QLineEdit::textChanged, this, [this](const QString& text) { codeEdited(text); });
  connect(code_, &QLineEdit::returnPressed, this, [this] { _verify(); });

  column->addSpacing(12);
  continue_ = new SignInFilledButton(container_, QStringLiteral("Continue"), step);
  continue_->setObjectName(QStringLiteral("continueButton"));
  connect(continue_, &QAbstractButton::clicked, this, [this] { _verify(); });
  column->addWidget(continue_);

  column->addSpacing(6);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  otherEmail_ = signInTextButton(colors.textSecondary, SignInStyle::kBodyPx,
                           QStringLiteral("Use another email"));
  otherEmail_->setObjectName(QStringLiteral("otherEmailButton"));
  connect(otherEmail_, &QPushButton::clicked, this, [this] { _otherEmail(); });
  resend_ = signInTextButton(colors.textSecondary, SignInStyle::kBodyPx, QStringLiteral("Send again"));
  resend_->setObjectName(QStringLiteral("resendButton"));
  // The email field is hidden in this step but keeps its text, so sending again takes the same
  // path as the first send.
  connect(resend_, &QPushButton::clicked, this, [this] { _send(); });
  row->addWidget(otherEmail_);
  row->addStretch();
  row->addWidget(resend_);
  column->addLayout(row);
  return step;
}

// refresh() never disables the two buttons of this step, as they are needed while the form is
// busy. Cancel changes no state here; the step is left when the callback in _google gets its
// answer.
QWidget* JoinForm::buildBrowserStep() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* step = new QWidget(this);
  auto* column = new QVBoxLayout(step);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* waiting = new QHBoxLayout();
  waiting->setContentsMargins(0, 0, 0, 0);
  waiting->setSpacing(12);
  waiting->addWidget(new BusySpinner(container_, SignInStyle::kRingSide, colors.text, step,
                                     SignInStyle::kRingStroke),
                     0, Qt::AlignVCenter);
  auto* text = new QLabel(QStringLiteral("Finish signing in in your browser, then come back here."));
  text->setObjectName(QStringLiteral("browserText"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setStyleSheet(signInLabelStyle(colors.text, SignInStyle::kStepTextPx));
  waiting->addWidget(text, 1);
  column->addLayout(waiting);

  column->addSpacing(10);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  auto* again = signInTextButton(colors.textSecondary, SignInStyle::kBodyPx,
                           QStringLiteral("Open it again"));
  again->setObjectName(QStringLiteral("reopenButton"));
  connect(again, &QPushButton::clicked, this, [this] { gateway_->reopenBrowser(); });
  auto* cancel = signInTextButton(colors.textSecondary, SignInStyle::kBodyPx, QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("cancelBrowserButton"));
  connect(cancel, &QPushButton::clicked, this, [this] { gateway_->cancelBrowserSignIn(); });
  row->addWidget(again);
  row->addStretch();
  row->addWidget(cancel);
  column->addLayout(row);
  return step;
}

QString JoinForm::errorText() const {
  // isHidden() reports the label's own flag. isVisible() would also be false while a parent is not
  // shown, and the text would be lost.
  return error_->isHidden() ? QString() : error_->text();
}

// The gate is recognised by its class name, so its header isn't needed here. A form inside a gate
// that is itself the top window counts as not mounted either.
bool JoinForm::mounted() const {
  // A card taken down is its own window until it is deleted.
  const QWidget* top = window();
  return top != this && !top->inherits("nolvex::SignInGate");
}

void JoinForm::setBusy(bool busy) {
  // Without this return, busyChanged would also go out when nothing changed. The widgets are
  // refreshed before the signal, so receivers find them up to date.
  if (busy_ == busy) return;
  busy_ = busy;
  refresh();
  emit busyChanged(busy);
}

void JoinForm::setError(std::optional<QString> error) {
  error_->setText(error.value_or(QString()));
  error_->setVisible(error.has_value());
}

void JoinForm::refresh() {
  // One of the three steps shows at a time, and the browser step wins over onCode_.
  firstStep_->setVisible(!onBrowser_ && !onCode_);
  codeStep_->setVisible(!onBrowser_ && onCode_);
  browserStep_->setVisible(onBrowser_);

  google_->setEnabled(!busy_);
  email_->setEnabled(!busy_);
  join_->setBusy(busy_);
  join_->setEnabled(!busy_);
  codeText_->setText(QStringLiteral("Enter the six-digit code we sent to ") +
                     email_->text().trimmed() +
                     QStringLiteral(". Not there? Check your spam folder."));
  code_->setEnabled(!busy_);
  continue_->setBusy(busy_);
  continue_->setEnabled(!busy_ && code_->text().size() == SignInStyle::kCodeLength);
  otherEmail_->setEnabled(!busy_);
  resend_->setText(wait_ == 0 ? QStringLiteral("Send again")
                              : QStringLiteral("Send again in ") + QString::number(wait_));
  resend_->setEnabled(!busy_ && wait_ == 0);
}

// Three controls lead here: Join, Return in the email field and Send again. The guard on busy_
// keeps a second request from starting while one is under way.
void JoinForm::_send() {
  if (busy_) return;
  if (!AuthInput::looksLikeEmail(email_->text())) {
    setError(QStringLiteral("That doesn't look like an email address."));
    return;
  }
  setError(std::nullopt);
  setBusy(true);
  // The callback holds only a weak reference to life_. It is tested first because mounted() uses
  // this, which must not be touched once the form is gone.
  gateway_->sendCode(email_->text(), [this, life = std::weak_ptr<int>(life_)](
                                         std::optional<AuthFailure> failure) {
    if (!life.lock() || !mounted()) return;
    setBusy(false);
    // codeJustSent moves on to the code step and starts the wait as success does, while its
    // message is still shown.
    if (!failure || *failure == AuthFailure::codeJustSent) {
      onCode_ = true;
      _startWait();
    }
    setError(failure ? std::optional<QString>(message(*failure)) : std::nullopt);
    refresh();
    // A disabled field can't take focus, so this needs the setBusy(false) above. onCode_ is also
    // true when a Send again failed, and the focus returns to the code then too.
    if (onCode_) code_->setFocus(Qt::OtherFocusReason);
  });
}

// Starts or restarts the seconds during which Send again is off. The old timer handle is dropped
// first, so one countdown at most is held.
void JoinForm::_startWait() {
  wait_ = SignInStyle::kResendWaitSeconds;
  countdown_.reset();
  countdown_ = container_.read(alertTimersProvider)
                   ->start(std::chrono::seconds(1),
                           [this, life = std::weak_ptr<int>(life_)] {
                             if (life.lock()) _tick();
                           });
  refresh();
}

// Each tick starts the timer for the next one until wait_ is 0 or the form is no longer mounted.
// From 3 the button reads Send again in 2, Send again in 1, then Send again, and the third tick
// starts nothing.
void JoinForm::_tick() {
  countdown_.reset();
  if (!mounted()) return;
  wait_ = std::max(0, wait_ - 1);
  refresh();
  if (wait_ == 0) return;
  countdown_ = container_.read(alertTimersProvider)
                   ->start(std::chrono::seconds(1),
                           [this, life = std::weak_ptr<int>(life_)] {
                             if (life.lock()) _tick();
                           });
}

void JoinForm::codeEdited(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    // QChar::isDigit would let digits of other scripts through; this keeps 0 to 9 alone. A pasted
    // 12 34-56 becomes 123456.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  }
  digits.truncate(SignInStyle::kCodeLength);
  if (digits != text) {
    // Setting the filtered text runs this again with it.
    code_->setText(digits);
    // The nested call has already refreshed and, with a full code, submitted it, so nothing is
    // left to do here.
    return;
  }
  refresh();
  if (digits.size() == SignInStyle::kCodeLength) _verify();
}

void JoinForm::_verify() {
  // busy_ stops a second request for a code that codeEdited has already submitted.
  if (busy_ || code_->text().trimmed().size() != SignInStyle::kCodeLength) return;
  setError(std::nullopt);
  setBusy(true);
  gateway_->verifyCode(
      email_->text(), code_->text(), [this, life = std::weak_ptr<int>(life_)](AuthResult result) {
        if (!life.lock() || !mounted()) return;
        if (result.account) {
          // Stays busy until the card goes away.
          if (onAdmitted_) onAdmitted_();
          return;
        }
        // The order matters: the field must be enabled again before it can take focus. Clearing it
        // runs codeEdited with an empty text, which turns Continue off and leaves the error alone.
        setBusy(false);
        setError(message(result.failure.value_or(AuthFailure::unknown)));
        code_->clear();
        code_->setFocus(Qt::OtherFocusReason);
      });
}

// The address stays in its field for editing. wait_ may keep an old value, because onCode_ is set
// again only in _send, where _startWait sets the wait anew.
void JoinForm::_otherEmail() {
  countdown_.reset();
  onCode_ = false;
  setError(std::nullopt);
  code_->clear();
  // clear() on an empty field emits no textChanged, so the step would not change without this
  // call.
  refresh();
}

void JoinForm::_google() {
  if (busy_) return;
  setError(std::nullopt);
  // Set before setBusy(), whose refresh then shows the browser step at once.
  onBrowser_ = true;
  setBusy(true);
  gateway_->signInWithGoogle([this, life = std::weak_ptr<int>(life_)](AuthResult result) {
    if (!life.lock() || !mounted()) return;
    if (result.account) {
      if (onAdmitted_) onAdmitted_();
      return;
    }
    // Cleared before setBusy(false), so receivers of busyChanged already find the first step
    // showing.
    onBrowser_ = false;
    setBusy(false);
    const AuthFailure failure = result.failure.value_or(AuthFailure::unknown);
    // A cancelled sign-in matches neither branch and returns to the first step without a message.
    if (failure == AuthFailure::offline) {
      setError(QStringLiteral("Couldn't reach your browser or the sign-in service. Try again."));
    } else if (failure != AuthFailure::cancelled) {
      setError(QStringLiteral("Google sign-in didn't finish. Try again."));
    }
    refresh();
  });
}

void JoinForm::_privacy() {
  platformPlugin<LinkLauncher>(container_)->openUrl(gateway_->privacyPage());
}

}  // namespace nolvex
