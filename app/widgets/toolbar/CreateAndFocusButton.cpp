/*
 * Draws one button whose two halves act separately: one calls quickCreate(), the other opens the
 * focus templates over the current window. The halves paint only glyph, word and dividing line;
 * the background beneath them comes from either the pack's chrome or the widget's own
 * paintEvent(), as packFill_ decides. Sizes flow one way, from the window metrics through
 * applyMetrics() to the halves, then to the whole widget and its corner radius.
 */
#include "widgets/toolbar/CreateAndFocusButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/toolbar/QuickCreate.h"
#include "theme/AlignedGradient.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "theme/UiMetrics.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/WindowMetricsWatch.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/theme/ThemedButtonChrome.h"

namespace nolvex {
namespace {

constexpr double kSplitRadiusShare = 0.27;
constexpr int kSplitPadding = 8;
constexpr int kSplitIconTextGap = 4;
constexpr double kSplitLineAlpha = 0.35;
constexpr double kSplitPressedAlpha = 0.7;

// One half of the split control: a glyph and, on the left half, a bold word, in the ring colour.
class SplitHalf final : public QAbstractButton {
 public:
  SplitHalf(Container& container, QString glyph, QString word, bool leadingLine, QWidget* parent)
      : QAbstractButton(parent),
        container_(container),
        glyph_(std::move(glyph)),
        word_(std::move(word)),
        leadingLine_(leadingLine) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    Tooltips::setWait(this, TooltipLook::kQuickWaitMs);
  }

  // Fixes the size of the half from its contents. The font turns bold before the word is measured,
  // so that the width fits the text as painted. With an icon of 16, a half without a word is 2 * 8
  // + 16 = 32 wide, and one with a 30-pixel word is 32 + 4 + 30 = 66.
  void setHeight(int height, double iconSize) {
    iconSize_ = iconSize;
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    const int text = word_.isEmpty() ? 0 : kSplitIconTextGap + fontMetrics().horizontalAdvance(word_);
    setFixedSize(2 * kSplitPadding + static_cast<int>(iconSize) + text, height);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour is read at each paint, so a theme change needs no more than a repaint.
    QColor ink = QColor::fromRgba(container_.read(themeColorsProvider).state().focus);
    if (leadingLine_) {
      QColor line = ink;
      line.setAlphaF(kSplitLineAlpha);
      painter.setPen(QPen(line, 1));
      // Half a pixel in, the one-pixel pen is centred on the first pixel column. At a height of 30
      // the line runs from 6 to 24.
      painter.drawLine(QPointF(0.5, height() * 0.2), QPointF(0.5, height() * 0.8));
    }
    // Set after the dividing line is drawn, so a press fades the glyph and the word but not the
    // line.
    if (isDown()) ink.setAlphaF(kSplitPressedAlpha);
    const double top = (height() - iconSize_) / 2;
    drawIconGlyph(painter, glyph_, QPointF(kSplitPadding, top), iconSize_, ink);
    if (word_.isEmpty()) return;
    painter.setPen(ink);
    const QRectF textRect(kSplitPadding + iconSize_ + kSplitIconTextGap, 0, width(), height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, word_);
  }

 private:
  Container& container_;
  QString glyph_;
  QString word_;
  double iconSize_ = 16;
  bool leadingLine_;
};

}  // namespace

CreateAndFocusButton::CreateAndFocusButton(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      chrome_(new ThemedButtonChrome(container, nullptr, 0xFF000000, 0, {}, this)),
      create_(new SplitHalf(container, QStringLiteral("add"), QStringLiteral("Block"), false, this)),
      focus_(new SplitHalf(container, QStringLiteral("local_fire_department"), QString(), true,
                           this)) {
  setObjectName(QStringLiteral("CreateAndFocusButton"));
  create_->setToolTip(QStringLiteral("Create a 30-minute block starting now"));
  focus_->setToolTip(
      QString::fromUtf8("Focus session \u2014 pick a length, get sprints and breaks (Ctrl+F)"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(create_);
  line->addWidget(focus_);
  connect(create_, &QAbstractButton::clicked, this, [this] {
    // A failure leaves the toolbar as it was; the repository has reported it.
    (void)quickCreate(container_);
  });
  connect(focus_, &QAbstractButton::clicked, this,
          [this] { showFocusTemplates(container_, window()); });
  chrome_->lower();
  follow(container_.read(activeThemePackProvider));
  container_.listen(activeThemePackProvider, this, [this](const ThemePack& pack) { follow(pack); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  new WindowMetricsWatch(container_, this, [this](const UiMetrics& m) { applyMetrics(m); });
}

void CreateAndFocusButton::applyMetrics(const UiMetrics& metrics) {
  const int height = static_cast<int>(metrics.toolButtonSize);
  // Both casts hold because the constructor makes each half a SplitHalf. The members have the base
  // type, as SplitHalf is known only inside this source.
  static_cast<SplitHalf*>(create_)->setHeight(height, metrics.toolIconSize);
  static_cast<SplitHalf*>(focus_)->setHeight(height, metrics.toolIconSize);
  // The halves are sized first because their new widths make up the total, such as 66 + 32 = 98.
  setFixedSize(create_->width() + focus_->width(), height);
  chrome_->setRadius(height * kSplitRadiusShare);
}

void CreateAndFocusButton::resizeEvent(QResizeEvent*) {
  // The chrome is not in the layout, so it has to be stretched over the widget by hand.
  chrome_->setGeometry(rect());
}

// A pack with a picture or a gradient shows the chrome and makes paintEvent() return early; any
// other pack hides the chrome and leaves the fill to paintEvent().
void CreateAndFocusButton::follow(const ThemePack& pack) {
  packFill_ = pack.buttonBackground.hasImage() || pack.buttonBackground.gradientColors;
  chrome_->setVisible(packFill_);
  update();
}

void CreateAndFocusButton::paintEvent(QPaintEvent*) {
  if (packFill_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const QRectF box = rect();
  // The same share of the height as the chrome gets, so the outline does not change with the pack:
  // a height of 32 gives 8.64.
  const double radius = height() * kSplitRadiusShare;
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  painter.fillPath(shape, AlignedGradient::diagonal({colors.raised, colors.surface}).over(box));
}

}  // namespace nolvex
