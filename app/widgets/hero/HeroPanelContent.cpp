/*
 * Stacks the dashboard panel's content and moves its two animated pieces, the dock and the button
 * row. Cell changes and hover all end in follow, which derives the flags, sets the targets of the
 * two eased values and lays everything out. The eased values then call placeDock and
 * applyButtonsOpacity as they move. Apart from the canvas inside the scroll area, children are
 * placed by hand in layOut, so whatever changes a child's size has to lead there. DockHandle only
 * sets the dock-open cell; the panel reacts through its listener.
 */
#include "widgets/common/PaintedButton.h"
#include "widgets/hero/HeroPanelContent.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/cells/Container.h"
#include "state/dashboard/HeroCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EasedValue.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/hero/AsmrTapCatcher.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/HeroPanelButtons.h"
#include "widgets/hero/HeroPanelStyle.h"
#include "widgets/theme/ThemeTextureView.h"

namespace nolvex {

namespace {

namespace S = HeroPanelStyle;

// Reports the pointer entering and leaving the area around the panel buttons; the buttons lie
// inside it, so moving onto them keeps the pointer inside.
class ButtonsHoverArea final : public QWidget {
 public:
  ButtonsHoverArea(std::function<void(bool)> hovered, QWidget* parent)
      : QWidget(parent), hovered_(std::move(hovered)) {}

 protected:
  // The callback is called unchecked, so it must not be empty; repeated values are filtered in
  // setButtonsHovered.
  void enterEvent(QEnterEvent*) override { hovered_(true); }
  void leaveEvent(QEvent*) override { hovered_(false); }

 private:
  std::function<void(bool)> hovered_;
};

}  // namespace

void fadeHeroLayer(QWidget* layer, double opacity) {
  if (opacity >= 1) {
    // Qt deletes the installed effect here, so a fully opaque layer is painted directly without an
    // offscreen pass.
    layer->setGraphicsEffect(nullptr);
  } else {
    // The effect is reused between steps of a fade; the layer owns it, and installing a new one
    // each time would delete the last.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(layer->graphicsEffect());
    if (!effect) {
      effect = new QGraphicsOpacityEffect;
      layer->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, opacity));
  }
  // Hiding at zero also stops the layer from taking the pointer, which an effect at opacity 0
  // would not do.
  layer->setVisible(opacity > 0);
}

DockHandle::DockHandle(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  markAsButton(*this, [this] { open(); });
  setAccessibleName(QStringLiteral("Open the dock"));
  // paintEvent reads the colour afresh, so a repaint is enough after a theme change.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

// Centres the bar: a handle 400 wide and 18 high puts it at x = (400 - 46) / 2 = 177, y = (18 - 4)
// / 2 = 7.
QRectF DockHandle::barRect() const {
  return {(width() - S::kHandleBarWidth) / 2, (height() - S::kHandleBarHeight) / 2,
          S::kHandleBarWidth, S::kHandleBarHeight};
}

void DockHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(heroAlpha(container_.read(themeColorsProvider).state().focus, S::kHandleBarOpacity));
  painter.drawRoundedRect(barRect(), S::kHandleBarRadius, S::kHandleBarRadius);
}

void DockHandle::enterEvent(QEnterEvent*) { open(); }

void DockHandle::mousePressEvent(QMouseEvent* event) {
  // Accepting keeps the press from travelling on to the parent widget.
  event->accept();
  open();
}

// Entering and then pressing both land here, so the check spares a second set of a cell that is
// already true.
void DockHandle::open() {
  if (!container_.read(heroDockOpenProvider)) container_.set(heroDockOpenProvider, true);
}

// Creation order matters twice: later siblings stand above earlier ones, and hoverArea_ must exist
// before buttons_, which is its child. The header declares the members in the same order, which is
// the order that counts.
HeroPanelContent::HeroPanelContent(Container& container, double maxHeight, QWidget* parent)
    : QWidget(parent),
      container_(container),
      scroll_(new QScrollArea(this)),
      catcher_(new AsmrTapCatcher(container)),
      grid_(new HeroGrid(container)),
      topEdge_(new ThemedEdgeStrip(
          container, [](const ThemePack& pack) { return pack.heroEdgeTop; }, S::kEdgeStripHeight,
          this)),
      bottomEdge_(new ThemedEdgeStrip(
          container, [](const ThemePack& pack) { return pack.heroEdgeBottom; },
          S::kEdgeStripHeight, this)),
      handle_(new DockHandle(container, this)),
      dock_(new HeroDock(container, container.read(heroLayoutProvider).docked(), this)),
      hoverArea_(new ButtonsHoverArea([this](bool hovered) { setButtonsHovered(hovered); }, this)),
      buttons_(new HeroPanelButtons(container, maxHeight, hoverArea_)) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* canvas = new QWidget;
  auto* stack = new QGridLayout(canvas);
  stack->setContentsMargins(0, 0, 0, 0);
  // Catcher and grid share one cell, so they overlap; the grid is added second and lies on top.
  stack->addWidget(catcher_, 0, 0);
  // The grid spans the canvas's width, so its tiles stand where they were placed on it.
  stack->addWidget(grid_, 0, 0);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Keys stay with the home screen: the canvas scrolls by wheel and by the tiles' reveal.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  themeScrollBars(container, *scroll_);
  scroll_->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(canvas);
  // The scroll area fills what it holds; the canvas must show the backdrop through.
  canvas->setAutoFillBackground(false);
  for (QWidget* edge : {static_cast<QWidget*>(topEdge_), static_cast<QWidget*>(bottomEdge_)}) {
    edge->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // Both eased values must exist before follow, which sets their targets. They start at 0, with
  // dock and buttons hidden.
  dockSlide_ = std::make_unique<EasedValue>(container_, this, 0.0,
                                            std::chrono::duration_cast<FrameTime>(S::kDockSlide));
  dockSlide_->onChange([this] { placeDock(); });
  buttonsFade_ = std::make_unique<EasedValue>(
      container_, buttons_, 0.0, std::chrono::duration_cast<FrameTime>(S::kButtonsFade));
  buttonsFade_->onChange([this] { applyButtonsOpacity(); });
  // Applied once by hand so that the row starts hidden without waiting for a first change.
  applyButtonsOpacity();

  container_.listen(heroDockOpenProvider, this, [this](bool) { follow(); });
  container_.listen(heroLayoutProvider, this, [this](const auto&) { follow(); });
  // A new texture can change a strip's height, which layOut reads to place it.
  connect(topEdge_, &ThemeTextureView::textureChanged, this, [this] { layOut(); });
  connect(bottomEdge_, &ThemeTextureView::textureChanged, this, [this] { layOut(); });
  follow();
}

// Defined here because the header only forward-declares EasedValue, and unique_ptr needs the full
// type to delete it.
HeroPanelContent::~HeroPanelContent() = default;

void HeroPanelContent::setMaxHeight(double maxHeight) { buttons_->setMaxHeight(maxHeight); }

double HeroPanelContent::dockProgress() const { return dockSlide_->value(); }

double HeroPanelContent::buttonsOpacity() const { return buttonsFade_->value(); }

void HeroPanelContent::setButtonsHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  follow();
}

// Safe to repeat, since it works everything out from the two cells and hovered_. With the dock
// open but no docked tiles, the dock stays away, the handle is hidden and the buttons show.
void HeroPanelContent::follow() {
  const bool open = container_.read(heroDockOpenProvider);
  const QList<HeroTile> docked = container_.read(heroLayoutProvider).docked();
  dock_->setTiles(docked);
  dockShown_ = open && !docked.isEmpty();
  // A hidden dock lets the pointer through to the canvas beneath.
  dock_->setAttribute(Qt::WA_TransparentForMouseEvents, !dockShown_);
  // Only the target is set; the position follows through placeDock as the value eases.
  dockSlide_->setTarget(dockShown_ ? 1.0 : 0.0);
  handle_->setVisible(!open);
  buttonsShown_ = open || hovered_;
  buttonsFade_->setTarget(buttonsShown_ ? 1.0 : 0.0);
  // New tiles may change the dock's height, so the geometry is redone even without a resize.
  layOut();
}

void HeroPanelContent::applyButtonsOpacity() {
  // An invisible row takes no pointer; its hover area still does.
  fadeHeroLayer(buttons_, buttonsFade_->value());
}

void HeroPanelContent::resizeEvent(QResizeEvent*) { layOut(); }

void HeroPanelContent::layOut() {
  const int w = width();
  const int h = height();
  // A panel of 800 by 400 gives a canvas of 768 by 332 at (16, 52); a panel smaller than the
  // insets gives 0, not a negative size.
  scroll_->setGeometry(S::kCanvasInsetSide, S::kCanvasInsetTop,
                       std::max(0, w - 2 * S::kCanvasInsetSide),
                       std::max(0, h - S::kCanvasInsetTop - S::kCanvasInsetBottom));
  topEdge_->setGeometry(0, 0, w, topEdge_->height());
  bottomEdge_->setGeometry(0, h - bottomEdge_->height(), w, bottomEdge_->height());
  handle_->setGeometry(0, h - S::kHandleHeight, w, S::kHandleHeight);
  buttons_->adjustSize();
  const QSize row = buttons_->sizeHint();
  const int reach = S::kButtonsHoverReach;
  // With a row of 159 by 27 in a panel 800 wide, the area starts at x = 800 - 12 - 159 - 12 = 617,
  // y = 0 and measures 183 by 51.
  hoverArea_->setGeometry(w - S::kButtonsRight - row.width() - reach, S::kButtonsTop - reach,
                          row.width() + 2 * reach, row.height() + 2 * reach);
  // These coordinates are relative to the hover area, so the reach offset puts the row back at 12
  // pixels from the panel's top and right.
  buttons_->setGeometry(reach, reach, row.width(), row.height());
  placeDock();
  // Keeps the area above the dock and canvas, so that they cannot take its hover.
  hoverArea_->raise();
}

// For a panel 400 high and a dock of 100, the top is 400 - 8 - 100 = 292 when fully in and 292 +
// 105 = 397 when fully out.
void HeroPanelContent::placeDock() {
  const int dockHeight = dock_->sizeHint().height();
  const double progress = dockSlide_->value();
  const double hiddenBy = (1 - progress) * S::kDockHiddenOffset * dockHeight;
  const int top = static_cast<int>(
      std::lround(height() - S::kDockBottomGap - dockHeight + hiddenBy));
  dock_->setGeometry(0, top, width(), dockHeight);
  // The hidden offset can leave a few pixels inside the panel (3 in that example), so the dock is
  // also hidden at 0.
  dock_->setVisible(progress > 0);
}

}  // namespace nolvex
