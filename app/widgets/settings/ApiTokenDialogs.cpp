/*
 * Two modal questions for the API tokens section: one gets a label for a new token, the other a
 * yes before a token is revoked. The label dialog only emits what was typed. askForTokenLabel puts
 * it in a DialogLayer, turns the outcome into a reply and closes the layer, with answerOnce
 * standing between the several ways of ending and the caller's function. The revoke question fills
 * in a ConfirmRequest and leaves showing and answering to askToConfirm.
 */
#include "widgets/settings/ApiTokenDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;
namespace D = DialogMetrics;

_NewTokenDialog::_NewTokenDialog(Container& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NewTokenDialog"));
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(D::kPadding, D::kPadding, D::kPadding, D::kPadding);
  column->setSpacing(D::kHeaderGap);
  column->addWidget(dialogText(QStringLiteral("New API token"), D::kTitlePx, colors.text, this,
                               QFont::Bold));
  auto* group = new QVBoxLayout;
  group->setSpacing(S::kDialogFieldGap);
  group->addWidget(dialogText(QStringLiteral("What is it for?"), D::kRowSubtitlePx,
                              colors.textMuted, this));
  field_ = new QLineEdit(this);
  field_->setAccessibleName(QStringLiteral("What is it for?"));
  field_->setPlaceholderText(QStringLiteral("Zapier, Shortcuts, my script…"));
  field_->setFixedHeight(S::kDialogFieldHeight);
  field_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; "
                                       "border: 1px solid %2; border-radius: 6px; "
                                       "padding: 0 8px; }")
                            .arg(styleSheetColor(colors.text), styleSheetColor(colors.border)));
  group->addWidget(field_);
  column->addLayout(group);
  // Takes up the spare height, so the buttons stay at the bottom edge of the dialog.
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  make_ = dialogButton(QStringLiteral("Make token"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(make_);
  column->addLayout(buttons);
  // Cancel emits no answer of its own. It dismisses the layer, whose finished signal then brings
  // the empty reply. Outside a layer the click does nothing.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  // The text goes out untrimmed and may be empty. An empty string is still an answer, distinct
  // from the none that stands for closing.
  const auto make = [this] { emit answered(field_->text()); };
  connect(make_, &QPushButton::clicked, this, make);
  connect(field_, &QLineEdit::returnPressed, this, make);
  setFocusProxy(field_);
}

void _NewTokenDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  field_->setFocus(Qt::OtherFocusReason);
}

void askForTokenLabel(Container& container, QWidget* over,
                      std::function<void(std::optional<QString>)> answer) {
  const auto reply = answerOnce<std::optional<QString>>(std::move(answer));
  // Without a window the reply comes before this function returns, so callers must be ready for
  // their function to run during the call.
  if (!over) {
    reply(std::nullopt);
    return;
  }
  auto* dialog = new _NewTokenDialog(container);
  auto* layer =
      new DialogLayer(container, over, dialog, QSize(S::kDialogWidth, S::kNewTokenDialogHeight));
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
  QObject::connect(dialog, &_NewTokenDialog::answered, layer,
                   [reply, layer](const QString& label) {
                     // Reply before dismissing: the dismissal leads to finished, whose empty reply
                     // would otherwise come first and use up the one answer.
                     reply(label);
                     layer->dismiss();
                   });
}

void askToRevokeToken(Container& container, QWidget* over, const QString& label,
                      std::function<void(bool yes)> answer) {
  ConfirmRequest request;
  // A label of Zapier gives the title: Revoke "Zapier"?
  request.title = QStringLiteral("Revoke \"%1\"?").arg(label);
  request.body =
      QStringLiteral("Anything using it stops working at once. Tasks it already sent stay.");
  request.cancelLabel = QStringLiteral("Keep it");
  request.confirmLabel = QStringLiteral("Revoke");
  request.danger = true;
  askToConfirm(container, over, request, std::move(answer));
}

}  // namespace nolvex
