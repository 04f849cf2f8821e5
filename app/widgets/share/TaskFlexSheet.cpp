/*
 * Keeps the card's whole look in look_, which the picker and the switch change and which both the
 * preview and the saved image read through paintTaskFlexCard. A change goes into look_ first and
 * then reaches the preview; the save needs no notice, as capture() paints from look_ when it runs.
 * showTaskFlexSheet wraps the sheet in a themed surface and a dialog layer, and the sheet asks to
 * be closed by signal.
 */
#include "widgets/share/TaskFlexSheet.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "state/ambience/AmbienceCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/share/CardBackgroundPicker.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/CardSaveButton.h"
#include "widgets/share/CardSheetParts.h"
#include "widgets/share/ShareCardStyle.h"
#include "widgets/theme/ThemedPopupSurface.h"

namespace nolvex {

TaskFlexSheet::TaskFlexSheet(Container& container, const TaskBlock& task, QWidget* parent)
    : QWidget(parent), figures_(taskFlexFigures(task)) {
  setObjectName(QStringLiteral("TaskFlexSheet"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // Set before the children are built, since the picker and the preview are given this background
  // below. The accents are read once, so a later theme change does not reach an open sheet's card.
  look_.background = defaultCardBackground(container.read(ambientBackgroundProvider));
  look_.accent = QColor(colors.accent);
  look_.accent2 = QColor(colors.accent2);
  // Worked out now because the task itself is not kept; the save button's callback holds its own
  // copy.
  const QString prefix = taskFlexFilePrefix(task);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(ShareCardStyle::kSheetPadding, ShareCardStyle::kSheetPadding, ShareCardStyle::kSheetPadding,
                             ShareCardStyle::kSheetPadding);
  column->setSpacing(ShareCardStyle::kSheetGap);
  column->addWidget(cardSheetTitleRow(container, QStringLiteral("Share"),
                                      [this] { emit closeRequested(); }, this));
  picker_ = new CardBackgroundPicker(
      container, look_.background, [this](const CardBackground& chosen) { setBackground(chosen); },
      this);
  column->addWidget(picker_);
  column->addWidget(cardMarkSwitchRow(
      container,
      [this](bool on) {
        look_.scope.shown = on;
        // preview_ is assigned further down, so this callback must not run before the constructor
        // has passed that point.
        preview_->update();
      },
      &markSwitch_, this));

  preview_ = new CardPreview(
      [this](QPainter& painter) { paintTaskFlexCard(painter, figures_, look_); }, this);
  preview_->setBackground(look_.background);
  auto* holder = new QWidget(this);
  auto* centred = new QHBoxLayout(holder);
  centred->setContentsMargins(0, 0, 0, 0);
  centred->addStretch(1);
  centred->addWidget(preview_);
  centred->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                       "{ background: transparent; }"));
  scroll->setWidget(holder);
  // The stretch gives the scroll area the height the other rows leave, so in a short window the
  // card scrolls while the save button stays in place.
  column->addWidget(scroll, 1);

  save_ = new CardSaveButton(
      container, [this]() -> std::optional<QImage> { return capture(); },
      QStringLiteral("Save as image"), [prefix] { return prefix; }, this);
  column->addWidget(save_);
}

QImage TaskFlexSheet::capture() const {
  return renderCardImage([this](QPainter& painter) { paintTaskFlexCard(painter, figures_, look_); });
}

// Keeps the three holders of the background in step: look_ for painting and saving, the picker and
// the preview.
void TaskFlexSheet::setBackground(const CardBackground& background) {
  look_.background = background;
  picker_->setCurrent(background);
  preview_->setBackground(background);
}

DialogLayer* showTaskFlexSheet(Container& container, QWidget* over, const TaskBlock& task) {
  if (!over) return nullptr;
  auto* sheet = new TaskFlexSheet(container, task);
  auto* surface = new ThemedPopupSurface(container, sheet, ShareCardStyle::kSheetRadius);
  auto* layer = new DialogLayer(container, over, surface, QSize(ShareCardStyle::kSheetWidth, ShareCardStyle::kFlexSheetHeight),
                                ShareCardStyle::kSheetHeightShare);
  // The layer is the connection's context, so the connection ends with it and the lambda cannot
  // run on a deleted layer.
  QObject::connect(sheet, &TaskFlexSheet::closeRequested, layer, [layer] { layer->dismiss(); });
  return layer;
}

}  // namespace nolvex
