/*
 * Shows a theme's task colours as round swatches with a plus button at the end, and reports the
 * colour the user picks. Construction, a theme change and a new chosen colour all end in
 * rebuildSwatches(), which deletes every button and makes the row again from the theme's current
 * colours. A click on a swatch just runs the pick callback; the ring moves once setChosen() brings
 * the new colour back. The plus button hands over to the custom callback if one was given, else to
 * pickCustomColor().
 */
#include "widgets/inspector/ColorPickerRow.h"

#include <QAbstractButton>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/inspector/CustomColorDialog.h"

namespace nolvex {

namespace {

constexpr int kSwatchSize = 26;
constexpr int kSwatchGap = 8;
constexpr double kSwatchRingWidth = 2;
constexpr double kSwatchGlowAlpha = 0.35;

// One filled circle, ringed and glowing while chosen; or the outlined plus.
class ColorSwatchButton final : public QAbstractButton {
 public:
  ColorSwatchButton(Container& container, std::optional<QRgb> color, bool chosen, QWidget* parent)
      : QAbstractButton(parent), container_(container), color_(color), chosen_(chosen) {
    setFixedSize(kSwatchSize, kSwatchSize);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 3 px inset turns the 26 px widget into a 20 px circle and leaves a margin in which the
    // glow and the ring can be drawn without being clipped.
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (!color_) {
      painter.setPen(QPen(QColor::fromRgba(colors.border), 1.5));
      painter.drawEllipse(box);
      painter.setPen(QPen(QColor::fromRgba(colors.textSecondary), 1.5));
      const QPointF mid = box.center();
      painter.drawLine(mid - QPointF(5, 0), mid + QPointF(5, 0));
      painter.drawLine(mid - QPointF(0, 5), mid + QPointF(0, 5));
      return;
    }
    // The glow fills the whole 26 px and must come first: the solid circle then covers its middle,
    // so just the rim stays visible.
    if (chosen_) {
      QColor glow = QColor::fromRgba(*color_);
      glow.setAlphaF(kSwatchGlowAlpha);
      painter.setPen(Qt::NoPen);
      painter.setBrush(glow);
      painter.drawEllipse(QRectF(rect()));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(*color_));
    painter.drawEllipse(box);
    if (chosen_) {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(QColor::fromRgba(colors.focus), kSwatchRingWidth));
      // Grown by 1 px, the outline is 22 px wide; its 2 px pen runs along the edge of the circle
      // and ends at 24 px, still within the widget.
      painter.drawEllipse(box.adjusted(-1, -1, 1, 1));
    }
  }

 private:
  Container& container_;
  std::optional<QRgb> color_;
  bool chosen_;
};

}  // namespace

std::optional<int> chosenSwatchIndex(const QList<QRgb>& swatches, QRgb chosen) {
  const qsizetype at = swatches.indexOf(chosen);
  // indexOf() gives the first match, so a colour that occurs twice is marked once; its -1 for a
  // missing colour becomes an empty optional.
  return at < 0 ? std::nullopt : std::optional<int>(static_cast<int>(at));
}

ColorPickerRow::ColorPickerRow(Container& container, QRgb chosen, PickColor pick,
                               OpenCustom custom, QWidget* parent)
    : QWidget(parent), container_(container), chosen_(chosen), pick_(std::move(pick)),
      custom_(std::move(custom)) {
  auto* row = new FlowLayout(kSwatchGap, this);
  row->setContentsMargins(0, 0, 0, 0);
  rebuildSwatches();
  container_.listen(themeColorsProvider, this, [this](const auto&) { rebuildSwatches(); });
}

QList<QRgb> ColorPickerRow::swatchColors() const {
  const auto& taskColors = container_.read(themeColorsProvider).state().taskColors;
  return QList<QRgb>(taskColors.begin(), taskColors.end());
}

std::optional<int> ColorPickerRow::chosenIndex() const {
  return chosenSwatchIndex(swatchColors(), chosen_);
}

void ColorPickerRow::setChosen(QRgb chosen) {
  if (chosen == chosen_) return;
  chosen_ = chosen;
  rebuildSwatches();
}

void ColorPickerRow::rebuildSwatches() {
  qDeleteAll(buttons_);
  buttons_.clear();
  const QList<QRgb> swatches = swatchColors();
  const std::optional<int> chosenAt = chosenIndex();
  for (int i = 0; i < swatches.size(); ++i) {
    // An empty chosenAt equals no index, so a colour outside the set leaves every swatch without a
    // ring.
    auto* swatch = new ColorSwatchButton(container_, swatches[i], chosenAt == i, this);
    // The colour is captured by value because the local swatches list is gone when the click
    // comes.
    connect(swatch, &QAbstractButton::clicked, this, [this, color = swatches[i]] {
      if (pick_) pick_(color);
    });
    buttons_.append(swatch);
  }
  auto* plus = new ColorSwatchButton(container_, std::nullopt, false, this);
  connect(plus, &QAbstractButton::clicked, this, [this] { openCustom(); });
  buttons_.append(plus);
  for (QAbstractButton* button : buttons_) layout()->addWidget(button);
}

void ColorPickerRow::openCustom() {
  if (custom_) {
    custom_(chosen_);
    return;
  }
  // The pick action is kept apart from the row: the row may go while the dialog is open.
  pickCustomColor(container_, window(), chosen_, [pick = pick_](std::optional<QRgb> color) {
    // An empty answer means no colour was chosen, and the pick action is then not run.
    if (color && pick) pick(*color);
  });
}

}  // namespace nolvex
