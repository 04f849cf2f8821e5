/*
 * Asks for the lifetime of a share link and reports the answer through a callback. The dialog only
 * emits the chosen lifetime; askForExpiry() puts it in a layer over the window and turns its
 * signals into the answer. A tapped row and the closing of the layer share one reply that counts
 * once, so the order in which they reach it decides the result.
 */
#include "widgets/toolbar/ExpiryDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/toolbar/SharePopoverAction.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

namespace {

constexpr double kExpiryHeightShare = 0.9;

}  // namespace

_ExpiryDialog::_ExpiryDialog(Container& container, const QString& host, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ExpiryDialog"));
  setFocusPolicy(Qt::StrongFocus);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ExpiryDialogScroll"));
  // The body follows the width of the viewport, which lets the note wrap, and it grows to fill
  // spare height, which gives the stretch above the buttons room to work.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);

  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);
  title_ = dialogText(QStringLiteral("Share a link"), DialogMetrics::kTitlePx, colors.text, body,
                      QFont::Bold);
  column->addWidget(title_);
  note_ = dialogText(QStringLiteral("A copy of this page goes on %1. It is a snapshot — changes "
                                    "you make afterwards will not appear on it, and files do not "
                                    "travel.")
                         .arg(host),
                     DialogMetrics::kRowTitlePx, colors.textSecondary, body);
  note_->setWordWrap(true);
  column->addWidget(note_);

  auto* list = new QVBoxLayout;
  list->setSpacing(0);
  for (const Expiry expiry : kExpiries) {
    // The lifetime without an end is the one row with its own icon and a second line of text; the
    // others pass an empty second line.
    const bool endless = expiry == Expiry::noEnd;
    auto* row = new _SharePopoverAction(
        container, endless ? QStringLiteral("all_inclusive") : QStringLiteral("schedule"),
        expiryLabel(expiry), endless ? QStringLiteral("Until you remove it yourself") : QString(),
        [this, expiry] { emit chosen(expiry); }, ToolbarStyle::kExpiryRowHeight, body);
    rows_.append(row);
    list->addWidget(row);
  }
  column->addLayout(list);
  // Takes up spare height, so that "Cancel" stays at the bottom.
  column->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, body);
  buttons->addWidget(cancel_);
  column->addLayout(buttons);
  // The scroll area takes ownership of the body here, which is why the body was made without a
  // parent.
  scroll->setWidget(body);

  connect(cancel_, &QPushButton::clicked, this, [this] {
    // The layer is looked up at the press because it is made after the dialog. Outside a layer the
    // press does nothing.
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
}

void askForExpiry(Container& container, QWidget* over, const QString& host,
                  std::function<void(std::optional<Expiry>)> answer) {
  const auto reply = answerOnce<std::optional<Expiry>>(std::move(answer));
  // The answer comes before this function returns here, so a caller must be ready for it by the
  // time of the call.
  if (!over) {
    reply(std::nullopt);
    return;
  }
  auto* dialog = new _ExpiryDialog(container, host);
  auto* layer =
      new DialogLayer(container, over, dialog,
                      QSize(ToolbarStyle::kExpiryDialogWidth, ToolbarStyle::kExpiryDialogHeight),
                      kExpiryHeightShare);
  QObject::connect(dialog, &_ExpiryDialog::chosen, layer, [reply, layer](Expiry expiry) {
    // The reply must come before dismiss(): closing ends in the handler below, whose empty answer
    // would otherwise be first and win.
    reply(expiry);
    layer->dismiss();
  });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

}  // namespace nolvex
