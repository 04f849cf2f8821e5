/*
 * Lets the user pick any colour in a modal dialog and hands back one answer. The dialog widget
 * tracks the latest picked colour and emits chosen or cancelled; pickCustomColor() puts it on a
 * DialogLayer and turns those signals, or any other end of the layer, into the answer.
 */
#include "widgets/inspector/CustomColorDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/HsvColorPicker.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr QSize kCustomColorSize{320, 420};

}  // namespace

// candidate_ begins as the start colour, so "Use color" without touching the picker answers with
// that colour.
CustomColorDialog::CustomColorDialog(Container& container, QRgb start, QWidget* parent)
    : QWidget(parent), candidate_(start) {
  setObjectName(QStringLiteral("CustomColorDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(DialogMetrics::kPadding, DialogMetrics::kPadding,
                             DialogMetrics::kPadding, DialogMetrics::kPadding);
  column->setSpacing(DialogMetrics::kHeaderGap);
  column->addWidget(
      dialogText(QStringLiteral("Custom color"), DialogMetrics::kTitlePx, colors.text, this,
                 QFont::Bold));
  picker_ = new HsvColorPicker(QColor::fromRgba(start), this);
  column->addWidget(picker_, 1);
  connect(picker_, &HsvColorPicker::colorChanged, this,
          [this](QColor color) { candidate_ = color.rgba(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  use_ = dialogButton(QStringLiteral("Use color"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(use_);
  column->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &CustomColorDialog::cancelled);
  connect(use_, &QPushButton::clicked, this, [this] { emit chosen(candidate_); });
}

void pickCustomColor(Container& container, QWidget* over, QRgb start,
                     std::function<void(std::optional<QRgb>)> answer) {
  // A choice can be followed by the layer's finished signal, which replies too; the wrapper is
  // what keeps the second reply from reaching the caller.
  const auto reply = answerOnce<std::optional<QRgb>>(std::move(answer));
  if (!over) {
    // With no widget to open over, the answer is given before this function returns.
    reply(std::nullopt);
    return;
  }
  auto* dialog = new CustomColorDialog(container, start);
  auto* layer = new DialogLayer(container, over, dialog, kCustomColorSize);
  QObject::connect(dialog, &CustomColorDialog::chosen, layer, [reply, layer](QRgb color) {
    // The colour has to be sent before dismiss(); otherwise the empty reply from finished could
    // come first and count as the answer.
    reply(color);
    layer->dismiss();
  });
  // Cancel sends no answer of its own; the empty one comes from finished.
  QObject::connect(dialog, &CustomColorDialog::cancelled, layer, [layer] { layer->dismiss(); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

}  // namespace nolvex
