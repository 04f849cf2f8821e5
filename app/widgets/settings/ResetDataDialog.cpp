/*
 * Asks how to go on before a reset and passes the answer to a callback; nothing is deleted or
 * backed up here. Each button goes through choose(), which emits the choice and then dismisses the
 * layer holding the dialog. askResetChoice() builds both and turns the choice, or a close without
 * one, into the reply.
 */
#include "widgets/settings/ResetDataDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr QSize kResetDialogSize{420, 210};
constexpr int kResetBodyPx = 13;

}  // namespace

ResetDataDialog::ResetDataDialog(Container& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ResetDataDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);
  column->addWidget(dialogText(QStringLiteral("Reset all data?"), DialogMetrics::kTitlePx,
                               colors.text, this, QFont::Bold));
  QLabel* body = dialogText(QStringLiteral("This permanently deletes every block, marker, board, "
                                           "saved checklist, habit stack and daily note. This "
                                           "cannot be undone."),
                            kResetBodyPx, colors.textSecondary, this);
  body->setWordWrap(true);
  column->addWidget(body);
  // The dialog has a set size, so this takes up the spare height and keeps the buttons at the
  // bottom; the stretch in their row pushes them to the right.
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  backupFirst_ =
      dialogButton(QStringLiteral("Back up first"), DialogButtonKind::Quiet, colors, this);
  delete_ =
      dialogButton(QStringLiteral("Delete everything"), DialogButtonKind::Danger, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(backupFirst_);
  buttons->addWidget(delete_);
  column->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, [this] { choose(_ResetChoice::cancel); });
  connect(backupFirst_, &QPushButton::clicked, this, [this] { choose(_ResetChoice::backupFirst); });
  connect(delete_, &QPushButton::clicked, this, [this] { choose(_ResetChoice::deleteNow); });
}

void ResetDataDialog::choose(_ResetChoice choice) {
  // Outside a layer a tap does nothing at all: the choice isn't emitted either.
  DialogLayer* layer = DialogLayer::of(this);
  if (!layer) return;
  // Must come before dismiss(), so that the choice reaches the reply ahead of the empty answer
  // tied to the layer's finished signal.
  emit chosen(choice);
  layer->dismiss();
}

void askResetChoice(Container& container, QWidget* over,
                    std::function<void(std::optional<_ResetChoice>)> answer) {
  const auto reply = answerOnce<std::optional<_ResetChoice>>(std::move(answer));
  // With no widget to cover, the empty answer is given right away. It differs from
  // _ResetChoice::cancel, which means that the Cancel button was tapped.
  if (!over) {
    reply(std::nullopt);
    return;
  }
  auto* dialog = new ResetDataDialog(container);
  auto* layer = new DialogLayer(container, over, dialog, kResetDialogSize);
  // The lambdas hold their own copy of reply, since this function returns while the dialog is
  // still open. The layer as context ends both connections when it is destroyed.
  QObject::connect(dialog, &ResetDataDialog::chosen, layer,
                   [reply](_ResetChoice choice) { reply(choice); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

}  // namespace nolvex
