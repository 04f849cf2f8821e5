/*
 * Builds the widget tree for one placed tile and paints its simplest forms. HeroTileContent reads
 * the placement once, in its constructor, and makes either nothing, an IconTile or a FullTile,
 * which it hands to a HeroGlass. FullTile gets its view from one switch over the tile's kind.
 * IconTile follows the cells behind its glance value and repaints when that value changes, while
 * expanding it only changes the stored layout. Both painted widgets keep their own copy of the
 * theme colours, renewed by a listener.
 */
#include "widgets/hero/HeroTileContent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/dashboard/DashboardLayout.h"
#include "state/dashboard/HeroCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/DailyNoteTile.h"
#include "widgets/hero/DayBriefPanel.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/GlanceValues.h"
#include "widgets/hero/HabitsTile.h"
#include "widgets/hero/HeroGlass.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/PinBoard.h"
#include "widgets/hero/QuoteTile.h"
#include "widgets/hero/StatTiles.h"
#include "widgets/hero/SummaryTiles.h"
#include "widgets/hero/TimerPill.h"
#include "widgets/hero/UnscheduledTray.h"

namespace nolvex {

namespace {

// Used both for measuring and for drawing the value, so that the two agree. The cast drops any
// fraction of the style's size.
QFont iconTileValueFont() {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(HeroStyle::kIconTileValueSize));
  font.setBold(true);
  return font;
}

// The view of every kind, a switch with no default so that a kind without a view does not
// build. A retired kind is never shown; should one be built, it says it is not available.
QWidget* fullContentFor(Container& container, HeroTile tile) {
  // Each view is created without a parent; it gets one when FullTile adds it to its layout. Cases
  // that share a view pass the kind along, so that one class can tell them apart.
  switch (tile) {
    case HeroTile::timer:
      return new TimerPill(container);
    case HeroTile::companion:
      return new ShowUpTile(container);
    case HeroTile::focused:
    case HeroTile::consistency:
    case HeroTile::dailyStreak:
    case HeroTile::taskStreaks:
    case HeroTile::level:
    case HeroTile::dayLoad:
    case HeroTile::personalBest:
    case HeroTile::lastCompleted:
    case HeroTile::sessionRing:
    case HeroTile::secondClock:
      return new StatTile(container, tile);
    case HeroTile::quotes:
      return new QuoteTile(container);
    case HeroTile::onThisDay:
    case HeroTile::pushed:
    case HeroTile::activity:
    case HeroTile::trackBreakdown:
      return new MiniList(container, tile);
    case HeroTile::trend:
    case HeroTile::heatmap:
      return new WidePanel(container, tile);
    case HeroTile::moodboard:
    case HeroTile::ambientVideo:
    case HeroTile::games:
      return new OpenerTile(container, tile);
    case HeroTile::nowNext:
      return new NowNextTile(container);
    case HeroTile::dailyNote:
      return new DailyNoteTile(container);
    case HeroTile::unscheduled:
      return new UnscheduledTray(container);
    case HeroTile::habits:
      return new HabitsTile(container);
    case HeroTile::pins:
      return new PinBoard(container);
    case HeroTile::backupNudge:
    case HeroTile::storage:
    case HeroTile::friends:
    case HeroTile::phone:
    case HeroTile::teamStatus:
      // Leaves the switch for the placeholder below, which only the kinds listed just above reach.
      break;
  }
  return new PendingTilePlaceholder(container, tile);
}

// The listener writes through the reference long after this call returns, so colors must be a
// member of the widget itself and never a local.
void watchColors(Container& container, QWidget* widget, TarpinColors& colors) {
  container.listen(themeColorsProvider, widget, [widget, &colors](ThemeColorsNotifier& notifier) {
    colors = notifier.state();
    widget->update();
  });
}

}  // namespace

// ---- IconTile ----

IconTile::IconTile(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tile_(tile),
      colors_(container.read(themeColorsProvider).state()) {
  setFixedSize(HeroStyle::kIconTileSide, HeroStyle::kIconTileSide);
  setToolTip(HeroTileX::label(tile) + QStringLiteral(" — tap to expand"));
  Tooltips::setWait(this, HeroStyle::kTooltipWaitMs);
  watchColors(container, this, colors_);
  watchGlanceCells(container, tile, this, [this] { refresh(); });
  // The value starts out empty, so this first call fills it without waiting for a cell to change.
  refresh();
}

void IconTile::refresh() {
  auto next = _glanceValue(container_, tile_);
  // Two empty values compare equal as well, so a cell that changes without altering the shown text
  // costs no repaint.
  if (next == value_) return;
  value_ = std::move(next);
  update();
}

void IconTile::expand() {
  const HeroTileSizes sizes = container_.read(heroTileSizesProvider);
  const double width = container_.read(heroCanvasWidthProvider);
  // The change is worked out from the layout handed to the function, not from a copy kept by the
  // tile. The state is set to full first, so that the automatic placement already sees the tile as
  // full.
  const Status stored = DashboardLayout::of(container_).change([&](const HeroLayout& layout) {
    return layout.setState(tile_, HeroTileState::full).autoPlace(sizes, width);
  });
  // A failure is only reported: nothing in this widget was altered, so there is nothing to undo
  // here.
  if (!stored) printDiagnostic(QStringLiteral("could not expand the tile"), stored.error());
}

void IconTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen one pixel wide is centred on its path. Moving the path in by half a pixel, from 0.5 to
  // 51.5 on a side of 52, keeps the whole border inside the widget and on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(heroAlpha(colors_.focus, HeroStyle::kIconTileBorderOpacity), 1));
  painter.setBrush(heroAlpha(colors_.focus, HeroStyle::kIconTileFillOpacity));
  painter.drawRoundedRect(box, HeroStyle::kIconTileRadius, HeroStyle::kIconTileRadius);
  const double glyph = HeroStyle::kIconTileGlyphSize;
  const QColor tone = heroAlpha(colors_.focus, HeroStyle::kIconTileGlyphOpacity);
  // Without a value the glyph gets the whole tile as its box, instead of the strip above the text.
  if (!value_) {
    ThemedIcon::paintGlyph(painter, QRectF(rect()), HeroTileX::iconName(tile_), glyph, tone);
    return;
  }
  const QFont font = iconTileValueFont();
  const QFontMetricsF metrics(font);
  const double valueHeight = metrics.height();
  // Centres glyph, gap and text as one block. With a text height of 14 it is (52 − 16 − 3 − 14) /
  // 2 = 9.5 from the top.
  const double top = (height() - glyph - HeroStyle::kIconTileValueGap - valueHeight) / 2;
  ThemedIcon::paintGlyph(painter, QRectF(0, top, width(), glyph), HeroTileX::iconName(tile_),
                         glyph, tone);
  const TabularFigures figures(font);
  // Keeps 3 pixels free on each side: 46 of 52 are left for the text.
  const double room = width() - 6;
  QString text = *value_;
  if (figures.advance(text) > room) text = metrics.elidedText(text, Qt::ElideRight, room);
  // Measured again, since the text may just have been shortened.
  const double left = (width() - figures.advance(text)) / 2;
  painter.setPen(QColor::fromRgba(colors_.focus));
  figures.draw(painter,
               QPointF(left, top + glyph + HeroStyle::kIconTileValueGap + metrics.ascent()), text);
}

// ---- PendingTilePlaceholder ----

PendingTilePlaceholder::PendingTilePlaceholder(Container& container, HeroTile tile,
                                               QWidget* parent)
    : QWidget(parent), tile_(tile), colors_(container.read(themeColorsProvider).state()) {
  watchColors(container, this, colors_);
}

QSize PendingTilePlaceholder::sizeHint() const {
  const QSize units = HeroTileX::fullSize(tile_);
  // The size in units becomes pixels, less 8 and the glass padding on both sides: 32 off the width
  // and 28 off the height in all.
  return {units.width() * HeroTileX::kUnitWidth - 8 - 2 * HeroStyle::kGlassPadX,
          units.height() * HeroTileX::kUnitHeight - 8 - 2 * HeroStyle::kGlassPadY};
}

void PendingTilePlaceholder::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb figure = colors_.onGlass;
  // The three rows hang on the middle line, whatever the height. At a height of 100 the icon takes
  // 10 to 34, the title 38 to 58 and the note 60 to 78.
  const double middle = height() / 2.0;
  ThemedIcon::paintGlyph(painter, QRectF(0, middle - 40, width(), 24),
                         HeroTileX::iconName(tile_), 20, heroAlpha(figure, 0.6));
  QFont title;
  setLiftedPixelSize(title, 14);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(heroAlpha(figure, 0.85));
  painter.drawText(QRectF(0, middle - 12, width(), 20), Qt::AlignCenter, HeroTileX::label(tile_));
  QFont note;
  setLiftedPixelSize(note, 11);
  painter.setFont(note);
  painter.setPen(heroAlpha(figure, 0.55));
  painter.drawText(QRectF(0, middle + 10, width(), 18), Qt::AlignCenter,
                   QString::fromUtf8(kNote));
}

// ---- FullTile ----

FullTile::FullTile(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent), tile_(tile), content_(fullContentFor(container, tile)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Adding the view to this widget's layout also makes it a child of this widget, which then
  // deletes it.
  layout->addWidget(content_);
}

// ---- HeroTileContent ----

HeroTileContent::HeroTileContent(Container& container, const HeroTilePlacement& placement,
                                 QWidget* parent)
    : QWidget(parent), state_(placement.state) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Leaves the glass, icon and full pointers null, so callers must test them. A retired kind ends
  // here even when its state is icon or full, while state() still returns the stored state.
  if (state_ == HeroTileState::hidden || HeroTileX::isRetired(placement.tile)) {
    setFixedSize(0, 0);
    return;
  }
  QWidget* inner = nullptr;
  if (state_ == HeroTileState::icon) {
    inner = icon_ = new IconTile(container, placement.tile);
  } else {
    // Every state other than hidden and icon comes here. Only one of the icon and full pointers is
    // ever set.
    inner = full_ = new FullTile(container, placement.tile);
  }
  glass_ = new HeroGlass(container, inner);
  layout->addWidget(glass_);
}

}  // namespace nolvex
