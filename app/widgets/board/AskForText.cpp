/*
 * Builds a small text prompt and turns its two ways of ending into one callback. Enter and Save
 * emit the text and then dismiss the layer; Cancel just dismisses it. askForText listens to both
 * the text signal and the layer's finished signal, and passes both through one answerOnce wrapper,
 * so the first to arrive decides the answer. That makes the order of emitting and dismissing part
 * of the contract.
 */
#include "widgets/board/AskForText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr QSize kAskTextSize{380, 170};
constexpr int kAskTextFieldRadius = 8;

}  // namespace

AskTextDialog::AskTextDialog(Container& container, const QString& hint, const QString& title,
                             const QString& initial, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("AskTextDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(DialogMetrics::kPadding, DialogMetrics::kPadding,
                             DialogMetrics::kPadding, DialogMetrics::kPadding);
  column->setSpacing(DialogMetrics::kHeaderGap);
  title_ = dialogText(title, DialogMetrics::kTitlePx, colors.text, this, QFont::Bold);
  title_->setObjectName(QStringLiteral("AskTextTitle"));
  column->addWidget(title_);

  field_ = new QLineEdit(initial, this);
  field_->setObjectName(QStringLiteral("AskTextField"));
  field_->setPlaceholderText(hint);
  QFont font = field_->font();
  font.setPixelSize(DialogMetrics::kRowTitlePx);
  field_->setFont(font);
  // The first arg call fills %1 to %4 in one pass and takes strings only; the integer radius goes
  // in by a second call, which replaces the lowest marker left, %5.
  field_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid "
                                       "%3; border-radius: %5px; padding: 6px 8px; } "
                                       "QLineEdit:focus { border-color: %4; }")
                            .arg(styleSheetColor(colors.text), styleSheetColor(colors.surface),
                                 styleSheetColor(colors.border), styleSheetColor(colors.focus))
                            .arg(kAskTextFieldRadius));
  column->addWidget(field_);
  // Takes up the spare height of the fixed-size card, which keeps the buttons at the bottom edge.
  column->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  buttons->addWidget(cancel_);
  save_ = dialogButton(QStringLiteral("Save"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(save_);
  column->addLayout(buttons);

  connect(field_, &QLineEdit::returnPressed, this, &AskTextDialog::answerWithField);
  connect(save_, &QPushButton::clicked, this, &AskTextDialog::answerWithField);
  // Emits nothing itself: the empty answer comes from the finished handler in askForText.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
}

// The text must go out before dismiss, because finished answers with nullopt and would otherwise
// win. Outside a DialogLayer, Enter and Save do nothing.
void AskTextDialog::answerWithField() {
  DialogLayer* layer = DialogLayer::of(this);
  if (!layer) return;
  emit answered(field_->text());
  layer->dismiss();
}

void askForText(Container& container, QWidget* over, const QString& hint, const QString& title,
                std::function<void(std::optional<QString>)> answer, const QString& initial) {
  const auto reply = answerOnce<std::optional<QString>>(std::move(answer));
  if (!over) {
    // The callback runs here before askForText returns, so a caller has to have its state ready
    // before the call.
    reply(std::nullopt);
    return;
  }
  auto* dialog = new AskTextDialog(container, hint, title, initial);
  auto* layer = new DialogLayer(container, over, dialog, kAskTextSize);
  QObject::connect(dialog, &AskTextDialog::answered, layer,
                   [reply](const QString& text) { reply(text); });
  // Also fires after a saved text; by then the reply has been used and this one has no effect.
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
  dialog->field()->setFocus();
}

}  // namespace nolvex
