#include "widgets/hero/HeroTileContent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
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

QFont iconTileValueFont() {
  QFont font;
  font.setPixelSize(static_cast<int>(HeroStyle::kIconTileValueSize));
  font.setBold(true);
  return font;
}

QWidget* fullContentFor(Container& container, HeroTile tile) {
  if (tile == HeroTile::timer) return new TimerPill(container);
  if (tile == HeroTile::companion) return new ShowUpTile(container);
  if (isStatTile(tile)) return new StatTile(container, tile);
  if (tile == HeroTile::quotes) return new QuoteTile(container);
  if (isSummaryTile(tile)) return summaryTileFor(container, tile);
  if (tile == HeroTile::nowNext) return new NowNextTile(container);
  if (tile == HeroTile::dailyNote) return new DailyNoteTile(container);
  if (tile == HeroTile::unscheduled) return new UnscheduledTray(container);
  if (tile == HeroTile::habits) return new HabitsTile(container);
  if (tile == HeroTile::pins) return new PinBoard(container);
  return new PendingTilePlaceholder(container, tile);
}

void watchColors(Container& container, QWidget* widget, TarpinColors& colors) {
  container.listen(themeColorsProvider, widget, [widget, &colors](ThemeColorsNotifier& notifier) {
    colors = notifier.state();
    widget->update();
  });
}

}  // namespace

// ---- _IconTile ----

_IconTile::_IconTile(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tile_(tile),
      colors_(container.read(themeColorsProvider).state()) {
  setFixedSize(HeroStyle::kIconTileSide, HeroStyle::kIconTileSide);
  setToolTip(HeroTileX::label(tile) + QStringLiteral(" — tap to expand"));
  Tooltips::setWait(this, HeroStyle::kTooltipWaitMs);
  watchColors(container, this, colors_);
  watchGlanceCells(container, tile, this, [this] { refresh(); });
  refresh();
}

void _IconTile::refresh() {
  auto next = _glanceValue(container_, tile_);
  if (next == value_) return;
  value_ = std::move(next);
  update();
}

void _IconTile::expand() {
  const HeroLayout layout =
      container_.read(heroLayoutProvider)
          .setState(tile_, HeroTileState::full)
          .autoPlace(container_.read(heroTileSizesProvider),
                     container_.read(heroCanvasWidthProvider));
  const Status stored = container_.read(taskRepositoryProvider)->settings().setHeroLayout(layout);
  if (!stored) printDiagnostic(QStringLiteral("could not expand the tile"), stored.error());
}

void _IconTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(heroAlpha(colors_.focus, HeroStyle::kIconTileBorderOpacity), 1));
  painter.setBrush(heroAlpha(colors_.focus, HeroStyle::kIconTileFillOpacity));
  painter.drawRoundedRect(box, HeroStyle::kIconTileRadius, HeroStyle::kIconTileRadius);
  const double glyph = HeroStyle::kIconTileGlyphSize;
  const QColor tone = heroAlpha(colors_.focus, HeroStyle::kIconTileGlyphOpacity);
  if (!value_) {
    ThemedIcon::paintGlyph(painter, QRectF(rect()), HeroTileX::iconName(tile_), glyph, tone);
    return;
  }
  const QFont font = iconTileValueFont();
  const QFontMetricsF metrics(font);
  const double valueHeight = metrics.height();
  const double top = (height() - glyph - HeroStyle::kIconTileValueGap - valueHeight) / 2;
  ThemedIcon::paintGlyph(painter, QRectF(0, top, width(), glyph), HeroTileX::iconName(tile_),
                         glyph, tone);
  const TabularFigures figures(font);
  const double room = width() - 6;
  QString text = *value_;
  if (figures.advance(text) > room) text = metrics.elidedText(text, Qt::ElideRight, room);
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
  return {units.width() * HeroTileX::kUnitWidth - 8 - 2 * HeroStyle::kGlassPadX,
          units.height() * HeroTileX::kUnitHeight - 8 - 2 * HeroStyle::kGlassPadY};
}

void PendingTilePlaceholder::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb figure = colors_.onGlass;
  const double middle = height() / 2.0;
  ThemedIcon::paintGlyph(painter, QRectF(0, middle - 40, width(), 24),
                         HeroTileX::iconName(tile_), 20, heroAlpha(figure, 0.6));
  QFont title;
  title.setPixelSize(14);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(heroAlpha(figure, 0.85));
  painter.drawText(QRectF(0, middle - 12, width(), 20), Qt::AlignCenter, HeroTileX::label(tile_));
  QFont note;
  note.setPixelSize(11);
  painter.setFont(note);
  painter.setPen(heroAlpha(figure, 0.55));
  painter.drawText(QRectF(0, middle + 10, width(), 18), Qt::AlignCenter,
                   QString::fromUtf8(kNote));
}

// ---- _FullTile ----

_FullTile::_FullTile(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent), tile_(tile), content_(fullContentFor(container, tile)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
}

// ---- HeroTileContent ----

HeroTileContent::HeroTileContent(Container& container, const HeroTilePlacement& placement,
                                 QWidget* parent)
    : QWidget(parent), state_(placement.state) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (state_ == HeroTileState::hidden || HeroTileX::isRetired(placement.tile)) {
    setFixedSize(0, 0);
    return;
  }
  QWidget* inner = nullptr;
  if (state_ == HeroTileState::icon) {
    inner = icon_ = new _IconTile(container, placement.tile);
  } else {
    inner = full_ = new _FullTile(container, placement.tile);
  }
  glass_ = new HeroGlass(container, inner);
  layout->addWidget(glass_);
}

}  // namespace nolvex
