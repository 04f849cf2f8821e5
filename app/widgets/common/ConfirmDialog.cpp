/*
 * Lays out the confirmation form and turns the way it ends into a single yes or no. askToConfirm
 * puts the dialog in a layer and ties the dialog's confirmed signal and the layer's finished
 * signal to one shared reply. Whichever arrives first decides, so the order of the signals
 * matters.
 */
#include "widgets/common/ConfirmDialog.h"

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

constexpr int kConfirmExtraPadding = 4;
constexpr int kConfirmNotePx = 11;
// Room the note takes on the card beside the fixed confirmation size.
constexpr int kConfirmNoteHeight = 36;
constexpr int kConfirmLongBodyChars = 90;
constexpr int kConfirmLongBodyHeight = 20;

}  // namespace

ConfirmDialog::ConfirmDialog(Container& container, const ConfirmRequest& request, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ConfirmDialog"));
  setFocusPolicy(Qt::StrongFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding + kConfirmExtraPadding;
  column->setContentsMargins(pad, pad, pad, DialogMetrics::kPadding);
  column->setSpacing(DialogMetrics::kHeaderGap);
  title_ = dialogText(request.title, DialogMetrics::kTitlePx, colors.text, this, QFont::Bold);
  title_->setObjectName(QStringLiteral("ConfirmDialogTitle"));
  column->addWidget(title_);
  body_ = dialogText(request.body, DialogMetrics::kRowTitlePx + 1, colors.textSecondary, this);
  body_->setObjectName(QStringLiteral("ConfirmDialogBody"));
  body_->setWordWrap(true);
  // The last text takes the spare height, which keeps the buttons at the bottom: the body when
  // there is no note, otherwise the note.
  column->addWidget(body_, request.note.isEmpty() ? 1 : 0, Qt::AlignTop);
  if (!request.note.isEmpty()) {
    note_ = dialogText(request.note, kConfirmNotePx, colors.textMuted, this);
    note_->setObjectName(QStringLiteral("ConfirmDialogNote"));
    note_->setWordWrap(true);
    column->addWidget(note_, 1, Qt::AlignTop);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(request.cancelLabel, DialogButtonKind::Quiet, colors, this);
  buttons->addWidget(cancel_);
  confirm_ = dialogButton(request.confirmLabel,
                          request.danger ? DialogButtonKind::Danger : DialogButtonKind::Accent,
                          colors, this);
  buttons->addWidget(confirm_);
  column->addLayout(buttons);

  connect(cancel_, &QPushButton::clicked, this, [this] {
    emit cancelled();
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(confirm_, &QPushButton::clicked, this, [this] {
    DialogLayer* layer = DialogLayer::of(this);
    // Outside a layer the confirming button does nothing, whereas the cancelling one still emits
    // its signal.
    if (!layer) return;
    // Has to come before dismiss: closing the layer leads to a no, which must find the answer
    // already used up.
    emit confirmed();
    layer->dismiss();
  });
}

void askToConfirm(Container& container, QWidget* over, const ConfirmRequest& request,
                  std::function<void(bool yes)> answer) {
  // Copies of reply share one pending answer, so both connections below can hold their own.
  const std::function<void(bool)> reply = answerOnce<bool>(std::move(answer));
  if (!over) {
    reply(false);
    return;
  }
  auto* dialog = new ConfirmDialog(container, request);
  // The base size leaves no room for extras: a note together with a body of 120 characters adds 36
  // + 20 = 56 pixels of height.
  QSize size = DialogMetrics::kConfirmSize;
  if (!request.note.isEmpty()) size.rheight() += kConfirmNoteHeight;
  if (request.body.size() > kConfirmLongBodyChars) size.rheight() += kConfirmLongBodyHeight;
  auto* layer = new DialogLayer(container, over, dialog, size);
  // With the layer as context, the connection ends when the layer is destroyed.
  QObject::connect(dialog, &ConfirmDialog::confirmed, layer, [reply] { reply(true); });
  // Covers every closing that finishes the layer; after a yes this reply has no effect.
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(false); });
}

}  // namespace nolvex
