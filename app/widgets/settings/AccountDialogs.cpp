/*
 * Builds the three account dialogs and passes each result to a callback. An opener wraps its
 * callback in answerOnce, creates the dialog and lays it on a DialogLayer whose finished signal
 * answers none. When the dialog emits answered, the opener replies with the value first and
 * dismisses the layer second; the other way round, the none from the closing layer could take the
 * single answer. Cancel buttons therefore only dismiss the layer and emit nothing themselves. The
 * dialogs do not contact any account service: they check what was typed and hand it on.
 */
#include "widgets/settings/AccountDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;
namespace D = DialogMetrics;

namespace {

// Compared with QString::size(), which counts UTF-16 units. The message in check() spells out the
// 8 as text, so the two have to change together.
constexpr int kAccountMinPasswordLength = 8;

// Installs the column as the layout of the given widget, which then owns it, and puts the title in
// first. The widget must not have a layout yet. Callers add their rows to the returned column from
// top to bottom and finish with accountDialogButtons().
QVBoxLayout* accountDialogColumn(QWidget* dialog, const QString& title,
                                 const TarpinColors& colors) {
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(D::kPadding, D::kPadding, D::kPadding, D::kPadding);
  column->setSpacing(D::kHeaderGap);
  QLabel* heading = dialogText(title, D::kTitlePx, colors.text, dialog, QFont::Bold);
  heading->setObjectName(QStringLiteral("accountDialogTitle"));
  column->addWidget(heading);
  return column;
}

QLabel* accountDialogText(const QString& text, const TarpinColors& colors, QWidget* parent) {
  QLabel* label = dialogText(text, D::kRowTitlePx, colors.textSecondary, parent);
  label->setWordWrap(true);
  return label;
}

// A labelled one-line field; hidden fields show "•" and are kept away from every helper that
// would remember, correct or suggest what is typed.
QLineEdit* accountField(const QString& label, bool hidden, const TarpinColors& colors,
                        QWidget* parent, QVBoxLayout* column) {
  // The label and its field sit in a group of their own, so the gap between them can be smaller
  // than the gap between the rows of the column.
  auto* group = new QVBoxLayout;
  group->setSpacing(S::kDialogFieldGap);
  group->addWidget(dialogText(label, D::kRowSubtitlePx, colors.textMuted, parent));
  auto* field = new QLineEdit(parent);
  // The visible label is a separate widget, so the field carries the same text as its own name for
  // screen readers.
  field->setAccessibleName(label);
  field->setFixedHeight(S::kDialogFieldHeight);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; "
                                      "border: 1px solid %2; border-radius: 6px; "
                                      "padding: 0 8px; lineedit-password-character: 8226; }")
                           .arg(styleSheetColor(colors.text), styleSheetColor(colors.border)));
  if (hidden) {
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                               Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  }
  group->addWidget(field);
  column->addLayout(group);
  return field;
}

// Overwrites what a field holds before it goes, so no typed secret outlives its dialog.
void wipeField(QLineEdit* field) {
  field->setText(QString(field->text().size(), QLatin1Char(' ')));
  field->clear();
}

// Call this after all other rows have been added. The stretch in the column takes up the spare
// height and pushes the buttons to the bottom; the stretch in the row pushes them to the right.
QHBoxLayout* accountDialogButtons(QVBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  column->addStretch(1);
  column->addLayout(row);
  return row;
}

// Lays the dialog on a layer over the window of over; a layer closed before the dialog answered
// answers none. Null, with none answered, when there is no window.
DialogLayer* layAccountDialog(Container& container, QWidget* over, QWidget* dialog, int height,
                              const std::function<void()>& answerNone) {
  if (!over) {
    // No layer exists to take the dialog, so it is deleted here. After a null return the caller's
    // dialog pointer is dangling, which is why each opener returns at once.
    delete dialog;
    answerNone();
    return nullptr;
  }
  auto* layer = new DialogLayer(container, over, dialog, QSize(S::kDialogWidth, height));
  // This may also fire after a real answer, when the opener dismisses the layer. The answerNone
  // passed in has to put up with that, and the openers' version does because it goes through
  // answerOnce.
  QObject::connect(layer, &ModalLayer::finished, layer, answerNone);
  return layer;
}

}  // namespace

// ---- _NameDialog ----

_NameDialog::_NameDialog(Container& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NameDialog"));
  const TarpinColors& colors = settingsColors(container);
  QVBoxLayout* column = accountDialogColumn(this, QStringLiteral("Change name"), colors);
  column->addWidget(accountDialogText(
      QStringLiteral("What to show instead of your email address. Leave it empty to go back to "
                     "the address."),
      colors, this));
  field_ = accountField(QStringLiteral("Name"), false, colors, this, column);
  QHBoxLayout* buttons = accountDialogButtons(column);
  QPushButton* cancel = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  save_ = dialogButton(QStringLiteral("Save"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel);
  buttons->addWidget(save_);
  // The layer is looked up at the click, because the dialog is constructed before it is laid on
  // one. A dialog shown without a layer ignores Cancel.
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  // Emits the text as typed, untrimmed and possibly empty. An empty name is a real answer that
  // asks for the address to be shown again, unlike none, which means the dialog was closed.
  const auto save = [this] { emit answered(field_->text()); };
  connect(save_, &QPushButton::clicked, this, save);
  connect(field_, &QLineEdit::returnPressed, this, save);
  // Focus given to the dialog lands in the field, so the user can type straight away.
  setFocusProxy(field_);
}

// The field is a child widget, deleted by the QWidget destructor that runs after this body, so it
// still exists here.
_NameDialog::~_NameDialog() { wipeField(field_); }

// ---- _PasswordDialog ----

_PasswordDialog::_PasswordDialog(Container& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PasswordDialog"));
  const TarpinColors& colors = settingsColors(container);
  QVBoxLayout* column = accountDialogColumn(this, QStringLiteral("Change password"), colors);
  current_ = accountField(QStringLiteral("Current password"), true, colors, this, column);
  next_ = accountField(QStringLiteral("New password"), true, colors, this, column);
  again_ = accountField(QStringLiteral("New password again"), true, colors, this, column);
  error_ = dialogText(QString(), D::kRowSubtitlePx, colors.danger, this);
  error_->setObjectName(QStringLiteral("passwordError"));
  error_->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the line only claims space once submit() has
  // something to say.
  error_->hide();
  column->addWidget(error_);
  QHBoxLayout* buttons = accountDialogButtons(column);
  QPushButton* cancel = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  submit_ = dialogButton(QStringLiteral("Change it"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel);
  buttons->addWidget(submit_);
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
  // Return submits from the last field only; in the first two it is not connected to anything.
  connect(again_, &QLineEdit::returnPressed, this, [this] { submit(); });
  setFocusProxy(current_);
}

_PasswordDialog::~_PasswordDialog() {
  wipeField(current_);
  wipeField(next_);
  wipeField(again_);
}

// Looks at the three texts alone and touches no widget, so it can be called without a dialog. The
// order decides which sentence appears: a 7-character new password gets the length message even if
// the repeat differs as well. Whether the current password is correct is not decided here, only
// that something was typed.
std::optional<QString> _PasswordDialog::check(const QString& current, const QString& next,
                                              const QString& again) {
  if (current.isEmpty()) return QStringLiteral("Type your current password first.");
  if (next.size() < kAccountMinPasswordLength) {
    return QStringLiteral("Pick a longer password — at least 8 characters.");
  }
  if (next != again) return QStringLiteral("The two new passwords don't match.");
  return std::nullopt;
}

// A failed check leaves the dialog open with all three fields as typed, so the user can correct
// one and try again. The repeated password has done its work once the check passes and is not part
// of the signal.
void _PasswordDialog::submit() {
  if (const auto failed = check(current_->text(), next_->text(), again_->text())) {
    error_->setText(*failed);
    error_->show();
    return;
  }
  emit answered(current_->text(), next_->text());
}

// ---- _DeleteAccountDialog ----

_DeleteAccountDialog::_DeleteAccountDialog(Container& container, bool passwordAccount,
                                           QWidget* parent)
    : QWidget(parent), passwordAccount_(passwordAccount) {
  setObjectName(QStringLiteral("DeleteAccountDialog"));
  const TarpinColors& colors = settingsColors(container);
  // The outer layout has no margins because the column inside the scroll area brings the dialog's
  // padding with it.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The content scrolls when the window is too short for it.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the scroll area, so the wrapped text reflows; the
  // horizontal bar can then stay off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  auto* inner = new QWidget;
  inner->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  QVBoxLayout* column = accountDialogColumn(inner, QStringLiteral("Delete your account?"), colors);
  column->addWidget(accountDialogText(
      QStringLiteral("Deleting removes your sign-in and your account record. Your local files on "
                     "this device are only removed if you check the box below. It cannot be "
                     "undone."),
      colors, inner));
  // One field serves both kinds of confirmation. Only a password is masked; the word DELETE stays
  // readable while it is typed.
  field_ = accountField(passwordAccount ? QStringLiteral("Your password")
                                        : QStringLiteral("Type DELETE to confirm"),
                        passwordAccount, colors, inner, column);
  erase_ = new QCheckBox(QStringLiteral("Also erase everything on this device"), inner);
  erase_->setChecked(true);
  erase_->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(styleSheetColor(colors.text)));
  column->addWidget(erase_);
  QHBoxLayout* buttons = accountDialogButtons(column);
  QPushButton* keep =
      dialogButton(QStringLiteral("Keep my account"), DialogButtonKind::Quiet, colors, inner);
  delete_ = dialogButton(QStringLiteral("Delete account"), DialogButtonKind::Danger, colors, inner);
  // The field starts empty, which ready() refuses for either kind of account, so the button starts
  // disabled to match. Each change of the text then updates it.
  delete_->setEnabled(false);
  buttons->addWidget(keep);
  buttons->addWidget(delete_);
  // The scroll area takes ownership of inner, which was created without a parent. This comes after
  // the layout is in place, as QScrollArea needs for the content to show.
  scroll->setWidget(inner);
  outer->addWidget(scroll);

  connect(keep, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(field_, &QLineEdit::textChanged, this, [this] { delete_->setEnabled(ready()); });
  connect(delete_, &QPushButton::clicked, this, [this] {
    // Asks again at the click, so the answer depends on the text itself and not on the state of
    // the button.
    if (!ready()) return;
    // For an account without a password the typed word is dropped and none is sent, so DELETE
    // cannot be mistaken for a password further on.
    emit answered({passwordAccount_ ? std::optional<QString>(field_->text()) : std::nullopt,
                   erase_->isChecked()});
  });
  setFocusProxy(field_);
}

// Clearing the field emits textChanged, which runs the ready() handler once more. The button it
// updates is still there, as child widgets go only after this body.
_DeleteAccountDialog::~_DeleteAccountDialog() { wipeField(field_); }

// The word is matched without regard to case or surrounding spaces, so " delete " passes. A
// password is not trimmed, because spaces may belong to it; anything but an empty field is enough.
bool _DeleteAccountDialog::ready() const {
  if (passwordAccount_) return !field_->text().isEmpty();
  return field_->text().trimmed().toUpper() == QStringLiteral("DELETE");
}

// ---- openers ----

void askForName(Container& container, QWidget* over,
                std::function<void(std::optional<QString>)> answer) {
  // Both the none from the layer and the value from the dialog go through this one reply, so
  // whichever comes first is the answer.
  const auto reply = answerOnce<std::optional<QString>>(std::move(answer));
  auto* dialog = new _NameDialog(container);
  DialogLayer* layer = layAccountDialog(container, over, dialog, S::kNameDialogHeight,
                                        [reply] { reply(std::nullopt); });
  if (!layer) return;
  // With the layer as context, the connection ends when the layer is destroyed, so the captured
  // pointer is not used after that.
  QObject::connect(dialog, &_NameDialog::answered, layer, [reply, layer](const QString& name) {
    reply(name);
    layer->dismiss();
  });
}

void askForNewPassword(Container& container, QWidget* over,
                       std::function<void(std::optional<std::pair<QString, QString>>)> answer) {
  const auto reply = answerOnce<std::optional<std::pair<QString, QString>>>(std::move(answer));
  auto* dialog = new _PasswordDialog(container);
  DialogLayer* layer = layAccountDialog(container, over, dialog, S::kPasswordDialogHeight,
                                        [reply] { reply(std::nullopt); });
  if (!layer) return;
  QObject::connect(dialog, &_PasswordDialog::answered, layer,
                   [reply, layer](const QString& current, const QString& next) {
                     // The order within the pair is current password, then new one. Both are plain
                     // QStrings, so a swap would still compile.
                     reply(std::pair(current, next));
                     layer->dismiss();
                   });
}

void askToDeleteAccount(Container& container, QWidget* over, bool passwordAccount,
                        std::function<void(std::optional<_DeleteAnswer>)> answer) {
  const auto reply = answerOnce<std::optional<_DeleteAnswer>>(std::move(answer));
  // The kind of confirmation is fixed here for as long as the dialog is open; a later change of
  // the sign-in does not alter it.
  auto* dialog = new _DeleteAccountDialog(container, passwordAccount);
  DialogLayer* layer = layAccountDialog(container, over, dialog, S::kDeleteDialogHeight,
                                        [reply] { reply(std::nullopt); });
  if (!layer) return;
  QObject::connect(dialog, &_DeleteAccountDialog::answered, layer,
                   [reply, layer](const _DeleteAnswer& chosen) {
                     reply(chosen);
                     layer->dismiss();
                   });
}

}  // namespace nolvex
