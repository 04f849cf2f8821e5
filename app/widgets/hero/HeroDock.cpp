/*
 * Builds the row of buttons for docked tiles and turns a click into a changed layout. The layout
 * and usage cells, together with setTiles, all lead to rebuild, which copies both cells, replaces
 * the buttons and sizes the row. barRect derives the bar from the number of buttons; layOut,
 * paintEvent and the surface list in HeroGlassSurfaces.cpp share it, so scroller, frost and
 * sampled region agree. putBack works from the layout copied by the last rebuild, stores the new
 * one and then selects the tile, which HeroGrid answers by scrolling to it.
 */
#include "widgets/hero/HeroDock.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EasedValue.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

// The room one button takes: its square plus a margin on both sides. rebuild, sizeHint and barRect
// count in this unit, so a change here moves the buttons and the bar together.
constexpr int kDockSlot = HeroStyle::kDockButtonSide + 2 * HeroStyle::kDockButtonMargin;

}  // namespace

// ---- _DockIcon ----

_DockIcon::_DockIcon(Container& container, HeroTile tile, QWidget* parent)
    : QAbstractButton(parent),
      tile_(tile),
      growth_(std::make_unique<EasedValue>(container, this, 1.0,
                                           std::chrono::milliseconds(HeroStyle::kDockHoverMs))),
      colors_(container.read(themeColorsProvider).state()) {
  setFixedSize(kDockSlot, kDockSlot);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Put ") + HeroTileX::label(tile) + QStringLiteral(" back"));
  // The button follows the theme by itself, as the dock's own listener repaints only the dock's
  // frost.
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    update();
  });
}

// Defined here because the header only declares EasedValue, and unique_ptr needs the complete type
// to delete it.
_DockIcon::~_DockIcon() = default;

double _DockIcon::scale() const { return growth_->value(); }

QSize _DockIcon::sizeHint() const { return {kDockSlot, kDockSlot}; }

void _DockIcon::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  // Only the target changes, so a pointer that leaves halfway lets the square shrink from the size
  // it has reached.
  growth_->setTarget(HeroStyle::kDockHoverScale);
  QAbstractButton::enterEvent(event);
}

void _DockIcon::leaveEvent(QEvent* event) {
  hovered_ = false;
  growth_->setTarget(1.0);
  QAbstractButton::leaveEvent(event);
}

void _DockIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The square grows around the middle of a widget of fixed size, so its neighbours stay where
  // they are. Growth has only the slot's margin to use, as painting past the widget's edge is
  // clipped. Radius and glyph take the same factor, which keeps the proportions.
  const double side = HeroStyle::kDockButtonSide * scale();
  const QRectF square(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  const double radius = HeroStyle::kDockButtonRadius * scale();
  painter.setPen(Qt::NoPen);
  painter.setBrush(heroAlpha(colors_.accent, hovered_ ? HeroStyle::kDockHoverFillOpacity
                                                      : HeroStyle::kDockFillOpacity));
  painter.drawRoundedRect(square, radius, radius);
  ThemedIcon::paintGlyph(painter, square, HeroTileX::iconName(tile_),
                         HeroStyle::kDockGlyphSize * scale(),
                         heroAlpha(colors_.accent, HeroStyle::kDockGlyphOpacity));
}

// ---- HeroDock ----

HeroDock::HeroDock(Container& container, QList<HeroTile> tiles, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tiles_(std::move(tiles)),
      scroller_(new QScrollArea(this)),
      row_(new QWidget),
      colors_(container.read(themeColorsProvider).state()) {
  setAttribute(Qt::WA_TranslucentBackground);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setStyleSheet(QStringLiteral("background: transparent;"));
  scroller_->viewport()->setAutoFillBackground(false);
  row_->setAttribute(Qt::WA_TranslucentBackground);
  // The scroll area takes ownership of the row, which was created without a parent. It keeps the
  // row at the size rebuild gives it, since widgetResizable is off by default.
  scroller_->setWidget(row_);
  // Wheel events over the row arrive at the viewport, so the filter sits there and sees them
  // before the scroll area does.
  scroller_->viewport()->installEventFilter(this);
  const auto again = [this](const auto&) { rebuild(); };
  container.listen(heroLayoutProvider, this, again);
  container.listen(heroUsageProvider, this, again);
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    update();
  });
  rebuild();
}

void HeroDock::setTiles(QList<HeroTile> tiles) {
  // An equal list keeps the present buttons, and with them a hover growth that is still running.
  if (tiles == tiles_) return;
  tiles_ = std::move(tiles);
  rebuild();
}

void HeroDock::rebuild() {
  // Both cells are copied first: the order of the buttons and a later putBack then rest on the
  // same state.
  built_ = container_.read(heroLayoutProvider);
  usage_ = container_.read(heroUsageProvider);
  for (_DockIcon* icon : icons_) retireWidget(icon);
  icons_.clear();
  int left = 0;
  // Buttons stand edge to edge in slots: three of them lie at 0, kDockSlot and 2 * kDockSlot, and
  // left ends at 3 * kDockSlot, the width of the row.
  for (HeroTile tile : usage_.ordered(tiles_)) {
    auto* icon = new _DockIcon(container_, tile, row_);
    icon->move(left, 0);
    // A child added to a parent that is already visible stays hidden until it is shown.
    icon->show();
    // The tile is captured by value, so the handler needs nothing from the button, which a rebuild
    // during putBack may retire.
    connect(icon, &QAbstractButton::clicked, this, [this, tile] { putBack(tile); });
    icons_.append(icon);
    left += kDockSlot;
  }
  // The row's size sets the scroll range; without this the scroller would keep the range of the
  // previous buttons.
  row_->resize(left, kDockSlot);
  updateGeometry();
  layOut();
  update();
}

QSize HeroDock::sizeHint() const {
  return {static_cast<int>(icons_.size()) * kDockSlot + 2 * HeroStyle::kDockPadX,
          HeroStyle::kDockSpaceAbove + 2 * HeroStyle::kDockPadY + kDockSlot};
}

QRect HeroDock::barRect() const {
  const int wanted = static_cast<int>(icons_.size()) * kDockSlot + 2 * HeroStyle::kDockPadX;
  // The bar hugs its buttons while they fit and stops at the dock's width when they don't; the row
  // then scrolls inside it. A wanted width of 500 in a dock of 300 gives a bar of 300 at x 0, in a
  // dock of 700 one of 500 at x 100.
  const int width = std::min(wanted, this->width());
  const int height = 2 * HeroStyle::kDockPadY + kDockSlot;
  return {(this->width() - width) / 2, HeroStyle::kDockSpaceAbove, width, height};
}

void HeroDock::layOut() {
  const QRect bar = barRect();
  scroller_->setGeometry(bar.adjusted(HeroStyle::kDockPadX, HeroStyle::kDockPadY,
                                      -HeroStyle::kDockPadX, -HeroStyle::kDockPadY));
}

void HeroDock::resizeEvent(QResizeEvent* event) {
  layOut();
  QWidget::resizeEvent(event);
}

bool HeroDock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroller_->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Touchpads may report pixels, which are used as they are. A mouse wheel reports eighths of a
    // degree, so a common notch of 120 becomes 30 pixels.
    const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 4 : wheel->pixelDelta();
    QScrollBar* bar = scroller_->horizontalScrollBar();
    // A sideways delta wins, else the vertical one moves the row. The sign is turned: a notch
    // towards the user gives -30 and raises the value by 30. The scroll bar limits the value to
    // its range.
    bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()));
    // Consumed here, so the scroll area does not handle the same wheel step again.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void HeroDock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  FrostLook look;
  look.radius = HeroStyle::kDockRadius;
  look.sigma = HeroStyle::kDockBlur;
  look.borderOpacity = HeroStyle::kDockBorderOpacity;
  paintFrostedSurface(painter, *this, QRectF(barRect()), look, colors_);
}

void HeroDock::putBack(HeroTile tile) {
  SettingsStore& settings = container_.read(taskRepositoryProvider)->settings();
  // The tile becomes full and is then placed using the tile sizes and canvas width that HeroGrid
  // publishes in these two cells.
  const HeroLayout shown = built_.setState(tile, HeroTileState::full)
                               .autoPlace(container_.read(heroTileSizesProvider),
                                          container_.read(heroCanvasWidthProvider));
  if (const Status stored = settings.setHeroLayout(shown); !stored) {
    printDiagnostic(QStringLiteral("could not put the tile back"), stored.error());
  }
  // Layout and use count are stored separately: a failure of one is printed and does not hold back
  // the other, nor the selection below.
  if (const Status used = settings.recordHeroTileUse(tile); !used) {
    printDiagnostic(QStringLiteral("could not count the tile's use"), used.error());
  }
  // Set last, so that the layout has gone to the store before HeroGrid hears of the selection and
  // looks for the tile to reveal.
  container_.set(heroSelectedTileProvider, std::optional<HeroTile>(tile));
}

}  // namespace nolvex
