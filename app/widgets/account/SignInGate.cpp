/*
 * Covers its parent with a dimming scrim and a centred card in which the user signs in. The
 * gateway's type picks the card's body: a JoinForm for the shared accounts gateway, otherwise the
 * password form or, once confirming_ is set, the view that waits for a verified e-mail address.
 * Actions set busy_, which locks the controls and closing, and continue in gateway callbacks that
 * first check that the gate still exists and is mounted. Successful sign-ins end in _admit(),
 * which stores the account and clears signInRequestedProvider. Error and note texts are kept apart
 * from their labels, so a rebuilt body can show them again.
 */
#include "widgets/account/SignInGate.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/account/AuthFailure.h"
#include "state/account/AuthCells.h"
#include "state/account/AuthFlow.h"
#include "state/account/AuthGateway.h"
#include "state/account/AuthInput.h"
#include "state/account/GoogleDesktopOAuth.h"
#include "state/account/LoginGate.h"
#include "state/account/SharedAccountGateway.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/account/FilledButton.h"
#include "widgets/account/JoinForm.h"
#include "widgets/account/SignInFieldStyle.h"
#include "widgets/account/SignInStyle.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {

namespace {

constexpr int kGateIconButtonPad = 3;

// The card: the surface colour in a rounded frame; it keeps its clicks from the scrim.
class SignInCard final : public QWidget {
 public:
  SignInCard(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("signInCard"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(SignInStyle::kShadowBlur);
    shadow->setOffset(0, SignInStyle::kShadowOffsetY);
    shadow->setColor(QColor(0, 0, 0, SignInStyle::kShadowAlpha));
    setGraphicsEffect(shadow);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Read at every paint, so the card picks up the current theme whenever it is redrawn, unlike
    // the labels, whose colours are fixed when they are built.
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(colors.surface));
    painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border sharp and
    // inside the widget. For a card 400 wide the path runs from 0.5 to 399.5 and the stroke fills
    // the first and last pixel columns.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                            SignInStyle::kCardRadius, SignInStyle::kCardRadius);
  }
  // QWidget ignores a press by default and Qt then offers it to the parent. Here that is the
  // scroll content, where SignInGate::eventFilter would take it as a click on the scrim and close
  // the gate.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  Container& container_;
};

QToolButton* gateIconButton(Container& container, const QString& icon, QRgb colour,
                            const QString& tip) {
  auto* button = new QToolButton();
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(kGateIconButtonPad, kGateIconButtonPad, kGateIconButtonPad,
                             kGateIconButtonPad);
  auto* glyph = new ThemedIcon(container, icon, SignInStyle::kCloseIconPx, colour, button);
  // The reveal button's handler looks the icon up by this name in order to swap it, so a
  // replacement icon must carry the same name.
  glyph->setObjectName(QStringLiteral("glyph"));
  // Without this the icon, which covers most of the button, would take the mouse events meant for
  // the button.
  glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(glyph);
  const int side = SignInStyle::kCloseIconPx + 2 * kGateIconButtonPad;
  button->setFixedSize(side, side);
  return button;
}

QLabel* gateLabel(QRgb colour, int pixelSize) {
  auto* label = new QLabel();
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(signInLabelStyle(colour, pixelSize));
  return label;
}

}  // namespace

SignInGate::SignInGate(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      scroll_(new QScrollArea(this)),
      card_(new SignInCard(container, nullptr)) {
  setObjectName(QStringLiteral("SignInGate"));
  setAttribute(Qt::WA_NoSystemBackground);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("signInGateContent"));
  content->setAutoFillBackground(false);
  // The scroll area covers the whole gate, so presses beside the card land on this widget or on
  // the viewport and not on the gate itself. Both are therefore filtered for closing; this one
  // also reports the resizes that set the card's width.
  content->installEventFilter(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(SignInStyle::kWindowMargin, SignInStyle::kWindowMargin,
                             SignInStyle::kWindowMargin, SignInStyle::kWindowMargin);
  // The card was created without a parent; adding it to this layout makes it a child of the
  // content, which then owns it.
  column->addWidget(card_, 0, Qt::AlignCenter);
  scroll_->setWidget(content);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Only the scrim beneath shows between the card and the window's edges.
  QPalette clear = scroll_->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  clear.setColor(QPalette::Base, Qt::transparent);
  scroll_->setPalette(clear);
  scroll_->setAutoFillBackground(false);
  scroll_->viewport()->setPalette(clear);
  scroll_->viewport()->setAutoFillBackground(false);
  content->setPalette(clear);
  scroll_->viewport()->installEventFilter(this);

  auto* cardColumn = new QVBoxLayout(card_);
  cardColumn->setContentsMargins(SignInStyle::kCardPadX, SignInStyle::kCardPadY,
                                 SignInStyle::kCardPadX, SignInStyle::kCardPadY);
  cardColumn->setSpacing(0);
  // The listener swaps the body when the gateway changes, and the direct call builds the first
  // one. The card's layout must exist by then, because showBody() adds the body to it.
  container_.listen(authGatewayProvider, this, [this](const auto&) { showBody(); });
  showBody();
}

SignInGate::~SignInGate() = default;

std::shared_ptr<AuthGateway> SignInGate::gateway() const {
  return container_.read(authGatewayProvider);
}

bool SignInGate::mounted() const {
  // Taken down, the card is a window of its own until it is deleted.
  return !isWindow();
}

void SignInGate::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(SignInStyle::kScrim));
}

void SignInGate::mousePressEvent(QMouseEvent* event) {
  event->accept();
  _close();
}

void SignInGate::resizeEvent(QResizeEvent*) {
  // The scroll area is in no layout, so nothing else keeps it the size of the gate.
  scroll_->setGeometry(rect());
}

bool SignInGate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == scroll_->widget()) {
    // The card takes the width left between the two margins, up to kCardMaxWidth. In a viewport
    // narrower than both margins together the room is negative, and the outer max turns it into 0.
    // The resize event still goes on to the base class.
    const int room = scroll_->viewport()->width() - 2 * SignInStyle::kWindowMargin;
    card_->setFixedWidth(std::max(0, std::min(SignInStyle::kCardMaxWidth, room)));
  }
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == scroll_->widget() || watched == scroll_->viewport())) {
    _close();
    // The press is consumed even when _close() declines because work is under way.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* SignInGate::header(const QString& title) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(title);
  label->setObjectName(QStringLiteral("signInTitle"));
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setFamily(AppTheme::displayFamily());
  font.setPixelSize(SignInStyle::kTitlePx);
  font.setBold(true);
  label->setFont(font);
  // HexArgb writes the alpha first, as Qt style sheets expect: 0xFF112233 becomes #ff112233.
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                           .arg(QColor::fromRgba(colors.text).name(QColor::HexArgb)));
  layout->addWidget(label, 1);
  // Every body gets its title row from here, so close_ is replaced on each rebuild and setBusy()
  // acts on the button now on show. That is why showBody() need not clear it.
  close_ = gateIconButton(container_, QStringLiteral("close"), colors.textMuted,
                          QStringLiteral("Close"));
  close_->setObjectName(QStringLiteral("closeButton"));
  // A body may be rebuilt while an action is still running, so the new button takes over the
  // current state.
  close_->setEnabled(!busy_);
  connect(close_, &QToolButton::clicked, this, [this] { _close(); });
  layout->addWidget(close_);
  return row;
}

void SignInGate::showBody() {
  if (body_) {
    // Deletion is put off because a handler of the old body may still be on the call stack, for
    // instance when a gateway answers within the call. Hiding it keeps the two bodies from showing
    // together until then.
    body_->hide();
    body_->deleteLater();
  }
  // These pointers refer to widgets of the old body. The bodies do not all have the same ones, so
  // null means "not in this body", and setBusy(), setError(), setNote() and _submit() test for it.
  body_ = nullptr;
  join_ = nullptr;
  email_ = password_ = nullptr;
  error_ = note_ = nullptr;
  submit_ = nullptr;
  passwordControls_.clear();
  if (auto shared = std::dynamic_pointer_cast<SharedAccountGateway>(gateway())) {
    join_ = new JoinForm(container_, shared, header(QStringLiteral("Join Nolvex")),
                         [this] { _admit(); });
    // Passes the form's busy state on to the gate. With passwordControls_ empty and submit_ null,
    // the effect is to disable the close button and make _close() refuse.
    connect(join_, &JoinForm::busyChanged, this, [this](bool busy) { setBusy(busy); });
    body_ = join_;
  } else {
    body_ = confirming_ ? confirmationView() : passwordForm();
  }
  card_->layout()->addWidget(body_);
}

QWidget* SignInGate::passwordForm() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* form = new QWidget();
  form->setObjectName(QStringLiteral("passwordForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header(QStringLiteral("Sign in or join")));
  column->addSpacing(6);
  auto* note = gateLabel(colors.textSecondary, SignInStyle::kBodyPx);
  note->setText(QStringLiteral(
      "An account keeps your tasks on every device. Pictures and files stay on this one."));
  column->addWidget(note);
  column->addSpacing(16);

  email_ = signInField(colors, QStringLiteral("Email"), QStringLiteral("you@example.com"),
                         column);
  email_->setObjectName(QStringLiteral("emailField"));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  // password_ is assigned further down; the lambda reads the member when Return is pressed, not
  // when it is connected.
  connect(email_, &QLineEdit::returnPressed, this,
          [this] { password_->setFocus(Qt::OtherFocusReason); });
  column->addSpacing(12);

  password_ = signInField(colors, QStringLiteral("Password"), QStringLiteral("8+ characters"),
                            column);
  password_->setObjectName(QStringLiteral("passwordField"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                 Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
  connect(password_, &QLineEdit::returnPressed, this, [this] { _submit(); });
  auto* reveal = gateIconButton(container_, QStringLiteral("visibility"), colors.textMuted,
                                QStringLiteral("Show password"));
  reveal->setObjectName(QStringLiteral("revealButton"));
  reveal->setParent(password_);
  // A layout set on the line edit itself places the button inside the field, pushed to the right
  // end by the stretch.
  auto* revealRow = new QHBoxLayout(password_);
  revealRow->setContentsMargins(0, 0, 8, 0);
  revealRow->addStretch();
  revealRow->addWidget(reveal);
  connect(reveal, &QToolButton::clicked, this, [this, reveal] {
    passwordHidden_ = !passwordHidden_;
    password_->setEchoMode(passwordHidden_ ? QLineEdit::Password : QLineEdit::Normal);
    // The tip names what the next click will do, not the present state: while the password is
    // hidden it reads "Show password".
    const QString tip =
        passwordHidden_ ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    reveal->setToolTip(tip);
    reveal->setAccessibleName(tip);
    if (auto* glyph = reveal->findChild<ThemedIcon*>(QStringLiteral("glyph"))) {
      auto* next = new ThemedIcon(
          container_,
          passwordHidden_ ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
          SignInStyle::kCloseIconPx, container_.read(themeColorsProvider).state().textMuted);
      next->setObjectName(QStringLiteral("glyph"));
      next->setAttribute(Qt::WA_TransparentForMouseEvents);
      // replaceWidget() hands back the old layout item, which the caller must delete. The old icon
      // is not deleted with it and is removed separately.
      delete reveal->layout()->replaceWidget(glyph, next);
      glyph->deleteLater();
    }
  });

  auto* forgot = signInTextButton(colors.textSecondary, SignInStyle::kBodyPx,
                            QStringLiteral("Forgot password?"));
  forgot->setObjectName(QStringLiteral("forgotButton"));
  connect(forgot, &QPushButton::clicked, this, [this] { _resetPassword(); });
  column->addWidget(forgot, 0, Qt::AlignRight);

  error_ = gateLabel(colors.danger, SignInStyle::kBodyPx);
  error_->setObjectName(QStringLiteral("gateError"));
  note_ = gateLabel(colors.accent, SignInStyle::kBodyPx);
  note_->setObjectName(QStringLiteral("gateNote"));
  column->addWidget(error_);
  column->addWidget(note_);
  column->addSpacing(12);

  submit_ = new SignInFilledButton(container_, QStringLiteral("Continue with email"));
  submit_->setObjectName(QStringLiteral("submitButton"));
  connect(submit_, &QAbstractButton::clicked, this, [this] { _submit(); });
  column->addWidget(submit_);
  // What setBusy() disables besides the close and submit buttons, which it handles on their own. A
  // new control that must be locked during a request has to be added here.
  passwordControls_ = {email_, password_, reveal, forgot};

  if (GoogleDesktopOAuth::fromBuild().isConfigured()) {
    column->addSpacing(10);
    auto* google = signInOutlinedButton(colors, QStringLiteral("Continue with Google"));
    google->setObjectName(QStringLiteral("googleButton"));
    auto* row = new QHBoxLayout(google);
    row->setContentsMargins(16, 0, 16, 0);
    auto* glyph = new ThemedIcon(container_, QStringLiteral("login"), SignInStyle::kRingSide,
                                 colors.text);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addStretch();
    connect(google, &QPushButton::clicked, this, [this] { _google(); });
    column->addWidget(google);
    passwordControls_.append(google);
  }
  // Puts the remembered texts and busy state into the new widgets. It has to come after they are
  // all created, as the setters pass over null pointers.
  setError(errorValue_);
  setNote(noteValue_);
  setBusy(busy_);
  // The form joins the card only after this method returns, so focus is requested through the
  // event loop. The QPointer covers the case that the field is deleted first.
  QMetaObject::invokeMethod(
      email_, [field = QPointer<QLineEdit>(email_)] {
        if (field) field->setFocus(Qt::OtherFocusReason);
      },
      Qt::QueuedConnection);
  return form;
}

QWidget* SignInGate::confirmationView() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* view = new QWidget();
  view->setObjectName(QStringLiteral("confirmationView"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header(QStringLiteral("Verify your email")));
  column->addSpacing(10);
  auto* text = gateLabel(colors.textSecondary, SignInStyle::kStepTextPx);
  text->setText(QStringLiteral("We sent a verification link to ") + confirmEmail_ +
                QStringLiteral(". Click the link in your inbox to finish signing in."));
  column->addWidget(text);
  // This view has no error label, so setError() just stores its value while it is shown. The
  // submit button and resend link below replace those of the password form.
  note_ = gateLabel(colors.accent, SignInStyle::kBodyPx);
  note_->setObjectName(QStringLiteral("gateNote"));
  column->addSpacing(8);
  column->addWidget(note_);
  column->addSpacing(12);
  submit_ = new SignInFilledButton(container_, QStringLiteral("I verified my email"));
  submit_->setObjectName(QStringLiteral("verifiedButton"));
  connect(submit_, &QAbstractButton::clicked, this, [this] { _checkVerified(); });
  column->addWidget(submit_);
  column->addSpacing(6);
  auto* resend = signInTextButton(colors.textSecondary, SignInStyle::kBodyPx,
                            QStringLiteral("Resend verification email"));
  resend->setObjectName(QStringLiteral("resendVerificationButton"));
  connect(resend, &QPushButton::clicked, this, [this] { _resendVerification(); });
  column->addWidget(resend, 0, Qt::AlignHCenter);
  passwordControls_ = {resend};
  setNote(noteValue_);
  setBusy(busy_);
  return view;
}

QString SignInGate::errorText() const {
  return errorValue_.value_or(QString());
}

QString SignInGate::noteText() const {
  return noteValue_.value_or(QString());
}

void SignInGate::setBusy(bool busy) {
  busy_ = busy;
  if (close_) close_->setEnabled(!busy);
  for (QWidget* control : passwordControls_) control->setEnabled(!busy);
  if (submit_) {
    submit_->setBusy(busy);
    submit_->setEnabled(!busy);
  }
}

void SignInGate::setError(std::optional<QString> error) {
  errorValue_ = std::move(error);
  if (!error_) return;
  // The label depends on whether a value is present, not on its text: nullopt hides it, so an
  // empty error takes no room in the form.
  error_->setText(errorValue_.value_or(QString()));
  error_->setVisible(errorValue_.has_value());
}

void SignInGate::setNote(std::optional<QString> note) {
  noteValue_ = std::move(note);
  if (!note_) return;
  note_->setText(noteValue_.value_or(QString()));
  note_->setVisible(noteValue_.has_value());
}

void SignInGate::_close() {
  if (busy_) return;
  poll_.reset();
  container_.set(signInRequestedProvider, false);
}

void SignInGate::_admit() {
  if (!mounted()) return;
  // The state is held in a local so that the account pointer taken from it stays valid while it is
  // stored.
  const AuthState state = gateway()->current();
  if (const Account* account = signedInAccount(state)) {
    const Status stored = container_.read(taskRepositoryProvider)->settings().setAccount(*account);
    // A failed write is only reported; the user is signed in all the same and the gate goes on to
    // close.
    if (!stored.ok()) printDiagnostic(QStringLiteral("could not keep the account"), stored.error());
  }
  if (!mounted()) return;
  container_.set(signInRequestedProvider, false);
}

void SignInGate::_submit() {
  if (busy_ || !email_) return;
  const QString email = email_->text().trimmed();
  const QString password = password_->text();
  if (!AuthInput::looksLikeEmail(email)) {
    setError(QStringLiteral("Enter a valid email address."));
    setNote(std::nullopt);
    email_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (password.isEmpty()) {
    setError(QStringLiteral("Enter your password."));
    password_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (password.size() < SignInStyle::kMinPasswordLength) {
    // The 8 is written out here and in the field's hint, so a change to kMinPasswordLength needs
    // both texts changed too.
    setError(QStringLiteral("Password must be at least 8 characters."));
    password_->setFocus(Qt::OtherFocusReason);
    return;
  }
  setBusy(true);
  setError(std::nullopt);
  setNote(std::nullopt);
  AuthFlow::signInOrCreate(
      gateway(), email, password,
      [this, life = std::weak_ptr<int>(life_), email](SignInOrCreateResult result) {
        // life_ goes away with the gate, so a failed lock means that this is no longer valid. It
        // must be tested first, because mounted() already uses this. The other gateway callbacks
        // follow the same order.
        if (!life.lock() || !mounted()) return;
        if (password_) password_->clear();
        setBusy(false);
        switch (result.outcome) {
          case SignInOrCreateOutcome::created:
            // The next step runs whatever the sending returned; a failure does not keep the new
            // user from the confirmation view, which has a button to send again.
            gateway()->sendVerificationEmail(
                [this, life = std::weak_ptr<int>(life_)](std::optional<AuthFailure>) {
                  if (!life.lock() || !mounted()) return;
                  _afterCredential(true);
                });
            return;
          case SignInOrCreateOutcome::signedIn:
            _afterCredential(false);
            return;
          case SignInOrCreateOutcome::wrongPassword:
            // Uses the address captured at submit, since the field may have been edited or
            // replaced by the time the answer comes.
            setError(QStringLiteral("Incorrect password for ") + email + QStringLiteral("."));
            setNote(std::nullopt);
            if (password_) password_->setFocus(Qt::OtherFocusReason);
            return;
          case SignInOrCreateOutcome::failed: {
            const AuthFailure failure = result.failure.value_or(AuthFailure::unknown);
            // With no sign-in service configured there is nothing the user could correct, so
            // sign-in is waived and the request cleared instead of showing an error.
            if (failure == AuthFailure::notConfigured) {
              container_.set(loginWaivedProvider, true);
              container_.set(signInRequestedProvider, false);
              return;
            }
            setError(message(failure));
            setNote(std::nullopt);
            return;
          }
        }
      });
}

void SignInGate::_afterCredential(bool confirmFirst) {
  if (confirmFirst && !gateway()->emailVerified()) {
    // Must come before showBody(), which sets email_ to null. The fallback keeps the earlier
    // address when there is no field to read.
    confirmEmail_ = email_ ? email_->text().trimmed() : confirmEmail_;
    // showBody() reads this flag to choose the view, so it has to be set first.
    confirming_ = true;
    setError(std::nullopt);
    setNote(std::nullopt);
    showBody();
    startPoll();
    return;
  }
  _admit();
}

void SignInGate::startPoll() {
  // Each timer serves for one round, and its callback starts the next for as long as confirming_
  // holds.
  poll_ = container_.read(alertTimersProvider)
              ->start(std::chrono::seconds(SignInStyle::kVerificationPollSeconds),
                      [this, life = std::weak_ptr<int>(life_)] {
                        if (!life.lock()) return;
                        poll_.reset();
                        if (!confirming_) return;
                        // The next round is armed before the check. If the gateway answers
                        // "verified" within the call, _checkVerified() then drops this new timer;
                        // in the reverse order a timer would be left running after admission.
                        startPoll();
                        _checkVerified();
                      });
}

void SignInGate::_checkVerified() {
  if (!confirming_ || busy_) return;
  // Shared by the button and the poll. An answer of false changes nothing on screen, and the next
  // round asks again. confirming_ is tested once more in the callback because it may have changed
  // while waiting.
  gateway()->refreshEmailVerified([this, life = std::weak_ptr<int>(life_)](bool verified) {
    if (!life.lock() || !mounted() || !confirming_ || !verified) return;
    poll_.reset();
    _admit();
  });
}

void SignInGate::_resendVerification() {
  if (busy_) return;
  setBusy(true);
  setError(std::nullopt);
  setNote(std::nullopt);
  gateway()->sendVerificationEmail(
      [this, life = std::weak_ptr<int>(life_)](std::optional<AuthFailure>) {
        if (!life.lock() || !mounted()) return;
        setBusy(false);
        setNote(QStringLiteral("Verification email sent again. Check your inbox and spam."));
      });
}

void SignInGate::_resetPassword() {
  if (busy_ || !email_) return;
  const QString email = email_->text().trimmed();
  if (!AuthInput::looksLikeEmail(email)) {
    setError(QStringLiteral("Enter your email address first to reset your password."));
    setNote(std::nullopt);
    email_->setFocus(Qt::OtherFocusReason);
    return;
  }
  setBusy(true);
  setError(std::nullopt);
  setNote(std::nullopt);
  gateway()->sendPasswordReset(
      email, [this, life = std::weak_ptr<int>(life_), email](std::optional<AuthFailure> failure) {
        if (!life.lock() || !mounted()) return;
        setBusy(false);
        if (failure) {
          setError(message(*failure));
        } else {
          // Worded with "if" so that the text does not tell whether the address has an account.
          setNote(QStringLiteral("If an account exists for ") + email +
                  QStringLiteral(", a password reset link is on its way."));
        }
      });
}

void SignInGate::_google() {
  if (busy_) return;
  setBusy(true);
  setError(std::nullopt);
  setNote(std::nullopt);
  gateway()->signInWithGoogle([this, life = std::weak_ptr<int>(life_)](AuthResult result) {
    if (!life.lock() || !mounted()) return;
    setBusy(false);
    // Tested before the missing account, because backing out of the browser is the user's own
    // choice and should bring the form back without an error.
    if (result.failure == AuthFailure::cancelled) return;
    if (!result.account) {
      // A result with neither account nor failure is reported as AuthFailure::unknown.
      setError(message(result.failure.value_or(AuthFailure::unknown)));
      return;
    }
    // False skips the e-mail confirmation, so a Google sign-in goes straight to _admit().
    _afterCredential(false);
  });
}

}  // namespace nolvex
