/*
 * Shows two grids of colour swatches and reports the one clicked. The constructor calls swatchGrid
 * once per section, and each call adds to rows_, from which cardSize() later works out the
 * dialog's height. A click emits picked and then dismisses the layer; Cancel only dismisses it.
 * showBoardColourSheet funnels both endings into a single answer, in which nullopt means cancelled
 * and kNoColour means that the swatch without a colour was chosen.
 */
#include "widgets/board/BoardColourSheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {
namespace {

constexpr double kSheetSelectedRing = 2;
constexpr double kSheetPlainRing = 1;
constexpr int kSheetNoneIconPx = 16;
constexpr int kSheetHeadingGap = 8;
constexpr int kSheetSectionGap = 14;
constexpr int kSheetHeadingPx = 10;
// The title, the headings, the gaps and the button row beside the swatch rows.
constexpr int kSheetFixedHeight = 160;

// Two empty values match, which is how the swatch without a colour gets the selected ring when the
// current colour is empty. Alpha takes part in the comparison.
bool sameSwatchArgb(std::optional<QRgb> a, std::optional<QRgb> b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

BoardColourSwatch::BoardColourSwatch(Container& container, std::optional<QRgb> colour,
                                     bool selected, QWidget* parent)
    : QAbstractButton(parent), container_(container), colour_(colour), selected_(selected) {
  setFixedSize(kSide, kSide);
  setCursor(Qt::PointingHandCursor);
  setObjectName(colour_ ? QStringLiteral("BoardColourSwatch") : QStringLiteral("BoardNoColourSwatch"));
}

void BoardColourSwatch::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double ring = selected_ ? kSheetSelectedRing : kSheetPlainRing;
  // A pen is centred on its outline, so the circle is inset by half the ring: 1 pixel a side for
  // the selected ring of 2. Without this the outer half would be clipped by the widget's edge.
  const QRectF circle = QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
  painter.setPen(QPen(QColor::fromRgba(selected_ ? colors.focus : colors.border), ring));
  painter.setBrush(QColor::fromRgba(colour_ ? *colour_ : colors.surface));
  painter.drawEllipse(circle);
  if (!colour_) {
    const QPointF at((width() - kSheetNoneIconPx) / 2.0, (height() - kSheetNoneIconPx) / 2.0);
    drawIconGlyph(painter, QStringLiteral("format_color_reset"), at, kSheetNoneIconPx,
                  QColor::fromRgba(colors.textMuted));
  }
}

BoardColourSheet::BoardColourSheet(Container& container, std::optional<QRgb> current,
                                   const QString& title, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("BoardColourSheet"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  QLabel* heading = dialogText(title, DialogMetrics::kTitlePx, colors.text, this, QFont::Bold);
  heading->setObjectName(QStringLiteral("BoardColourSheetTitle"));
  column->addWidget(heading);
  column->addSpacing(kSheetSectionGap);

  // Captures by reference, which is fine because it is called only while the constructor runs.
  auto section = [&](const QString& caption, const std::vector<std::optional<QRgb>>& colours) {
    QLabel* label = dialogText(caption, kSheetHeadingPx, colors.textMuted, this, QFont::DemiBold);
    column->addWidget(label);
    column->addSpacing(kSheetHeadingGap);
    column->addWidget(swatchGrid(container, colours, current));
    column->addSpacing(kSheetSectionGap);
  };
  section(QStringLiteral("THEME PALETTE"),
          std::vector<std::optional<QRgb>>(colors.taskColors.begin(), colors.taskColors.end()));
  std::vector<std::optional<QRgb>> tones(kStudioTones.begin(), kStudioTones.end());
  // The empty entry becomes the swatch that removes the colour, placed after the last tone.
  tones.emplace_back(std::nullopt);
  section(QStringLiteral("STUDIO TONES"), tones);
  column->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  cancel_ = cancel;
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
}

QWidget* BoardColourSheet::swatchGrid(Container& container,
                                      const std::vector<std::optional<QRgb>>& colours,
                                      std::optional<QRgb> current) {
  auto* grid = new QWidget(this);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kSwatchGap);
  // n swatches need n * side + (n - 1) * gap, so adding one gap to the width makes a plain
  // division work. With a width of 100, side 20 and gap 5, 105 / 25 gives 4: they take 95, and a
  // fifth would need 120.
  const int perRow = (kContentWidth + kSwatchGap) / (BoardColourSwatch::kSide + kSwatchGap);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::optional<QRgb> colour = colours[i];
    auto* swatch = new BoardColourSwatch(container, colour, sameSwatchArgb(colour, current), grid);
    layout->addWidget(swatch, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
    swatches_.push_back(swatch);
    connect(swatch, &QAbstractButton::clicked, this, [this, colour] {
      DialogLayer* layer = DialogLayer::of(this);
      // The signal carries a plain QRgb, so an empty colour travels as kNoColour and stays
      // distinct from a cancel. It must be emitted before dismiss, whose finished signal answers
      // nullopt.
      emit picked(colour.value_or(kNoColour));
      if (layer) layer->dismiss();
    });
  }
  // Column perRow is one past the last used, so it takes the spare width and the swatches stay
  // packed to the left.
  layout->setColumnStretch(perRow, 1);
  // Division rounded up: 10 colours at 8 a row give 17 / 8 = 2 rows. The sum runs over both
  // sections.
  rows_ += (static_cast<int>(colours.size()) + perRow - 1) / perRow;
  return grid;
}

QSize BoardColourSheet::cardSize() const {
  // Two grids of a and b rows have (a - 1) + (b - 1) gaps inside them, hence rows_ - 2. With 2 and
  // 1 rows that is three swatch heights and one gap; the space between the sections is in the
  // fixed height.
  const int swatchRows = rows_ * BoardColourSwatch::kSide + std::max(0, rows_ - 2) * kSwatchGap;
  return {kContentWidth + 2 * DialogMetrics::kPadding, kSheetFixedHeight + swatchRows};
}

void showBoardColourSheet(Container& container, QWidget* over, std::optional<QRgb> current,
                          const QString& title, std::function<void(std::optional<QRgb>)> answer) {
  const std::function<void(std::optional<QRgb>)> reply =
      answerOnce<std::optional<QRgb>>(std::move(answer));
  if (!over || !over->window()) {
    reply(std::nullopt);
    return;
  }
  auto* sheet = new BoardColourSheet(container, current, title);
  // The sheet has to exist before its layer, since its size depends on the rows counted in its
  // constructor.
  const QSize size = sheet->cardSize();
  auto* layer = new DialogLayer(container, over, sheet, size);
  QObject::connect(sheet, &BoardColourSheet::picked, layer,
                   [reply](QRgb colour) { reply(colour); });
  // Covers Cancel and any other way the layer finishes; after a pick the reply is already spent.
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

}  // namespace nolvex
