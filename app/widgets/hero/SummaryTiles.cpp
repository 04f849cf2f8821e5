/*
 * Draws the dashboard's wider tiles: short lists, two activity charts and the tiles that invite a
 * click. Each widget picks its cells by tile kind in the constructor, listens to them, and calls
 * its own refresh, which turns the values into stored texts or chart data; painting then works
 * from that stored state. The choice of kind is made again in refresh, so both places must agree.
 * Heights used for layout and for painting come from the same helpers, which keeps the drawn rows
 * inside the size the widget gave itself.
 */
#include "widgets/hero/SummaryTiles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/board/BoardCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/media/MediaCells.h"
#include "state/repository/TaskCells.h"
#include "state/shell/InsightCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/ActivityGraphViews.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroNow.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

// The size is cut to whole pixels. Letter spacing is set just when asked for, so other texts keep
// the font's normal spacing.
QFont summaryFont(double size, bool bold = false, double spacing = 0) {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(size));
  font.setBold(bold);
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

QFont summaryHeaderFont() {
  return summaryFont(HeroStyle::kSummaryTitleSize, true, HeroStyle::kSummaryTitleSpacing);
}

// The taller of the title font and the icon, rounded up so neither is cut. Lists and panels also
// place what lies below the header by this height.
int summaryHeaderHeight() {
  return static_cast<int>(std::ceil(std::max(QFontMetricsF(summaryHeaderFont()).height(),
                                             HeroStyle::kSummaryIconSize)));
}

// The header row: the icon, 6 px, the bold title cut to the room left.
void paintSummaryHeader(QPainter& painter, int width, const QString& icon, const QString& title,
                        QRgb figure) {
  const double row = summaryHeaderHeight();
  ThemedIcon::paintGlyph(painter, QRectF(0, 0, HeroStyle::kSummaryIconSize, row), icon,
                         HeroStyle::kSummaryIconSize,
                         heroAlpha(figure, HeroStyle::kSummaryIconOpacity));
  const double left = HeroStyle::kSummaryIconSize + HeroStyle::kSummaryIconGap;
  const QFont font = summaryHeaderFont();
  painter.setFont(font);
  painter.setPen(heroAlpha(figure, HeroStyle::kSummaryTitleOpacity));
  // Cut to the width right of the icon, so a long title ends in an ellipsis and doesn't run past
  // the edge.
  const QString shown = QFontMetricsF(font).elidedText(title, Qt::ElideRight, width - left);
  painter.drawText(QRectF(left, 0, width - left, row), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// Writes the new palette through the reference and repaints. The caller passes its own member,
// which must live as long as the listener tied to the widget. This is enough for widgets that read
// the colours while painting; a child that was handed a colour needs more, as in WidePanel.
void watchSummaryColors(Container& container, QWidget* widget, TarpinColors& colors) {
  container.listen(themeColorsProvider, widget, [widget, &colors](ThemeColorsNotifier& notifier) {
    colors = notifier.state();
    widget->update();
  });
}

template <class T>
const T* summaryLoaded(Container& container, const StreamCell<T>& cell) {
  return container.read(cell).valueOrNull();
}

// Returns a copy, empty until the cell has loaded, so the charts can be given data at any time.
std::vector<DayActivity> summaryDays(Container& container, const StreamCell<std::vector<DayActivity>>& cell) {
  const auto* days = summaryLoaded(container, cell);
  return days ? *days : std::vector<DayActivity>{};
}

// Title and detail share a row but differ in font, so the row takes the taller one. refresh()
// sizes the widget with this value and paintEvent steps by it.
int miniListRowHeight() {
  return static_cast<int>(std::ceil(std::max(
      QFontMetricsF(summaryFont(HeroStyle::kSummaryRowTitleSize)).height(),
      QFontMetricsF(summaryFont(HeroStyle::kSummaryDetailSize)).height())));
}

}  // namespace

// ---- MiniList ----

MiniList::MiniList(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tile_(tile),
      colors_(container.read(themeColorsProvider).state()) {
  // The colours need just a repaint here, because the text and the layout don't depend on them.
  watchSummaryColors(container, this, colors_);
  const auto on = [&](const auto& cell) {
    container.listen(cell, this, [this](const auto&) { refresh(); });
  };
  // The lanes' list is the fourth kind a mini list shows.
  if (tile == HeroTile::onThisDay) {
    on(onThisDayProvider);
  } else if (tile == HeroTile::pushed) {
    on(chronicallyPushedProvider);
  } else if (tile == HeroTile::activity) {
    on(personalBlocksProvider);
  } else {
    on(trackBreakdownProvider);
  }
  // Sets the first content and the fixed size, without waiting for a cell to report.
  refresh();
}

// Builds the new content first and changes the widget only if it differs. The ages in the "On this
// day" list are worked out here too, so they move on when a refresh runs and not with each paint.
void MiniList::refresh() {
  MiniListContent next;
  if (tile_ == HeroTile::onThisDay) {
    next = onThisDayList(summaryLoaded(container_, onThisDayProvider), heroNow(container_));
  } else if (tile_ == HeroTile::pushed) {
    next = pushedList(summaryLoaded(container_, chronicallyPushedProvider));
  } else if (tile_ == HeroTile::activity) {
    next = recentActivityList(summaryLoaded(container_, personalBlocksProvider));
  } else {
    next = laneList(summaryLoaded(container_, trackBreakdownProvider));
  }
  // Cells can report without a visible change. Returning here avoids a new layout and a repaint
  // for the same rows.
  if (next == content_ && height() > 0) return;
  content_ = std::move(next);
  int body = 0;
  if (content_.entries.empty()) {
    const QFont font = summaryFont(HeroStyle::kSummaryEmptySize);
    // The 1000 is just a height with ample room, so the wrapped message is measured in full at the
    // fixed width.
    const QRect bounds = QFontMetrics(font).boundingRect(
        QRect(0, 0, HeroStyle::kSummaryWidth, 1000), Qt::TextWordWrap, content_.empty);
    // Turns the measured height into a line count, at least one, and then applies the style's own
    // line height. For example, 34 px at a spacing of 17 are two lines; with a size of 12 and a
    // factor of 1.4 the body is 33.6, rounded up to 34.
    const int lines = std::max(1, bounds.height() / QFontMetrics(font).lineSpacing());
    body = static_cast<int>(std::ceil(lines * HeroStyle::kSummaryEmptySize *
                                      HeroStyle::kSummaryEmptyLineHeight));
  } else {
    const int rows = static_cast<int>(content_.entries.size());
    // Gaps lie between rows, so there is one fewer than rows: three rows of 18 with gaps of 4 take
    // 54 + 8 = 62. This branch has at least one row, so the gap count can't go negative.
    body = rows * miniListRowHeight() + (rows - 1) * HeroStyle::kSummaryRowGap;
  }
  setFixedSize(HeroStyle::kSummaryWidth,
               summaryHeaderHeight() + HeroStyle::kSummaryListGap + body);
  update();
}

void MiniList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb figure = colors_.onGlass;
  paintSummaryHeader(painter, width(), content_.icon, content_.title, figure);
  // The same sum as in refresh(), so the body starts where the fixed height expects it.
  double top = summaryHeaderHeight() + HeroStyle::kSummaryListGap;
  if (content_.entries.empty()) {
    QFont font = summaryFont(HeroStyle::kSummaryEmptySize);
    painter.setFont(font);
    painter.setPen(heroAlpha(figure, HeroStyle::kSummaryFaintOpacity));
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    painter.drawText(QRectF(0, top, width(), height() - top), content_.empty, wrap);
    return;
  }
  const QFont titleFont = summaryFont(HeroStyle::kSummaryRowTitleSize);
  const QFont detailFont = summaryFont(HeroStyle::kSummaryDetailSize);
  const int row = miniListRowHeight();
  for (const MiniListEntry& entry : content_.entries) {
    painter.setFont(detailFont);
    // The detail is measured first and drawn uncut at the right edge; the title gets what is left.
    // With a width of 200, a detail of 50 and a gap of 8, the title is cut to 142.
    const double detailWidth = QFontMetricsF(detailFont).horizontalAdvance(entry.detail);
    painter.setPen(heroAlpha(figure, HeroStyle::kSummaryFaintOpacity));
    painter.drawText(QRectF(width() - detailWidth, top, detailWidth, row),
                     Qt::AlignRight | Qt::AlignVCenter, entry.detail);
    const double room = width() - detailWidth - HeroStyle::kSummaryDetailGap;
    painter.setFont(titleFont);
    painter.setPen(QColor::fromRgba(figure));
    painter.drawText(QRectF(0, top, room, row), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(entry.title, Qt::ElideRight, room));
    top += row + HeroStyle::kSummaryRowGap;
  }
}

// ---- WidePanel ----

WidePanel::WidePanel(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tile_(tile),
      colors_(container.read(themeColorsProvider).state()) {
  // The kind decides the chart's real type. refresh() casts chart_ back by the same test, so the
  // two must change together.
  if (tile == HeroTile::trend) {
    chart_ = new Sparkline(this);
  } else {
    chart_ = new ActivityGrid(this);
  }
  const int top = summaryHeaderHeight() + HeroStyle::kSummaryChartGap;
  // The chart keeps the height it gave itself when built; just its place and width are set here.
  // The panel's own fixed height is then derived from it.
  chart_->setGeometry(0, top, HeroStyle::kSummaryWidth, chart_->height());
  setFixedSize(HeroStyle::kSummaryWidth, top + chart_->height());
  // A repaint alone wouldn't recolour the chart, since it is handed its colour along with its
  // data. The palette is stored first because refresh() passes it on.
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& notifier) {
    colors_ = notifier.state();
    refresh();
    update();
  });
  if (tile == HeroTile::trend) {
    container.listen(dailyActivityProvider, this, [this](const auto&) { refresh(); });
  } else {
    container.listen(heatmapActivityProvider, this, [this](const auto&) { refresh(); });
  }
  refresh();
}

QString WidePanel::title() const {
  return tile_ == HeroTile::trend ? QStringLiteral("Focused time · 4 weeks")
                                  : QStringLiteral("Days you finished something");
}

void WidePanel::refresh() {
  if (tile_ == HeroTile::trend) {
    std::vector<double> minutes;
    for (const DayActivity& day : summaryDays(container_, dailyActivityProvider)) {
      // The cast drops partial minutes, so a day with 90 seconds of focus counts as 1.
      minutes.push_back(static_cast<double>(
          std::chrono::duration_cast<std::chrono::minutes>(day.focused).count()));
    }
    // This cast is valid because the constructor makes a Sparkline for the trend kind; any other
    // kind gets an ActivityGrid, cast below.
    static_cast<Sparkline*>(chart_)->setValues(std::move(minutes), colors_.onGlass);
    return;
  }
  std::vector<int> counts;
  for (const DayActivity& day : summaryDays(container_, heatmapActivityProvider)) {
    counts.push_back(day.completed);
  }
  static_cast<ActivityGrid*>(chart_)->setCounts(std::move(counts), colors_.onGlass);
}

// Paints just the header. The chart is a child widget and draws itself below it.
void WidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintSummaryHeader(painter, width(),
                     tile_ == HeroTile::trend ? QStringLiteral("show_chart")
                                              : QStringLiteral("grid_view"),
                     title(), colors_.onGlass);
}

// ---- OpenerTile ----

OpenerTile::OpenerTile(Container& container, HeroTile tile, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tile_(tile),
      colors_(container.read(themeColorsProvider).state()) {
  // Mouse events pass through to the widget below, so the clicks its captions speak of are not
  // handled here.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  watchSummaryColors(container, this, colors_);
  if (tile == HeroTile::moodboard) {
    container.listen(boardItemsProvider, this, [this](const auto&) { refresh(); });
  } else if (tile == HeroTile::ambientVideo) {
    container.listen(mediaPlayerControllerProvider, this, [this](const auto&) { refresh(); });
    // The tick makes the tile look at the playing state again at intervals. Most of these
    // refreshes change nothing and end at the comparison in refresh().
    container.listen(timerTickProvider, this, [this](const auto&) { refresh(); });
  }
  refresh();
}

void OpenerTile::refresh() {
  QString icon;
  QString title;
  QString caption;
  if (tile_ == HeroTile::moodboard) {
    icon = QStringLiteral("dashboard_customize");
    title = QStringLiteral("Moodboard");
    const BoardItems* items = currentBoardItems(container_);
    // A board that hasn't loaded counts as empty and shows the invitation to open it.
    const auto count = items ? items->size() : 0;
    caption = count == 0 ? QStringLiteral("double-click to open")
                         : QStringLiteral("%1 thing%2 on it")
                               .arg(count)
                               .arg(count == 1 ? QString() : QStringLiteral("s"));
  } else if (tile_ == HeroTile::ambientVideo) {
    auto& media = container_.read(mediaPlayerControllerProvider);
    if (media.state().isEmpty()) {
      icon = QStringLiteral("smart_display");
      title = QStringLiteral("No media set");
      caption = QStringLiteral("double-click to add");
    } else {
      const bool playing =
          media.hasPlayer() && media.controller() && media.controller()->isPlaying();
      icon = playing ? QStringLiteral("pause_circle_filled") : QStringLiteral("play_circle_fill");
      title = QStringLiteral("Media");
      caption = playing ? QStringLiteral("playing") : QStringLiteral("paused");
    }
  } else {
    // The games, the third kind an opener shows.
    icon = QStringLiteral("videogame_asset");
    title = QStringLiteral("Games");
    caption = QStringLiteral("click to play");
  }
  // Nothing below runs when the three texts are unchanged, which keeps frequent ticks from causing
  // layouts and repaints.
  if (icon == icon_ && title == title_ && caption == caption_) return;
  icon_ = icon;
  title_ = title;
  caption_ = caption;
  // The size hint depends on the title and caption, so the layout has to ask for it again;
  // update() alone would repaint at the old size.
  updateGeometry();
  update();
}

// The width is padding, icon, gap and the wider text: with 10 px of padding on each side, a 24 px
// icon, a gap of 8 and a text of 80 it comes to 132. The height fits the taller of the icon and
// the two text lines.
QSize OpenerTile::sizeHint() const {
  const QFontMetricsF titleMetrics(summaryFont(HeroStyle::kOpenerTitleSize));
  const QFontMetricsF captionMetrics(summaryFont(HeroStyle::kOpenerCaptionSize));
  const double text = std::max(titleMetrics.horizontalAdvance(title_),
                               captionMetrics.horizontalAdvance(caption_));
  const double column = titleMetrics.height() + captionMetrics.height();
  return {static_cast<int>(std::ceil(2 * HeroStyle::kOpenerPadX + HeroStyle::kOpenerIconSize +
                                     HeroStyle::kOpenerIconGap + text)),
          static_cast<int>(std::ceil(2 * HeroStyle::kOpenerPadY +
                                     std::max(column, HeroStyle::kOpenerIconSize)))};
}

void OpenerTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The games tile takes the theme's focus colour; the others use the normal colour on glass.
  const QRgb tone = tile_ == HeroTile::games ? colors_.focus : colors_.onGlass;
  const double middle = height() / 2.0;
  ThemedIcon::paintGlyph(
      painter,
      QRectF(HeroStyle::kOpenerPadX, middle - HeroStyle::kOpenerIconSize / 2,
             HeroStyle::kOpenerIconSize, HeroStyle::kOpenerIconSize),
      icon_, HeroStyle::kOpenerIconSize, heroAlpha(tone, HeroStyle::kOpenerIconOpacity));
  const QFont titleFont = summaryFont(HeroStyle::kOpenerTitleSize);
  QFont strong = titleFont;
  strong.setWeight(QFont::DemiBold);
  const QFont captionFont = summaryFont(HeroStyle::kOpenerCaptionSize);
  const double titleHeight = QFontMetricsF(strong).height();
  const double captionHeight = QFontMetricsF(captionFont).height();
  const double left =
      HeroStyle::kOpenerPadX + HeroStyle::kOpenerIconSize + HeroStyle::kOpenerIconGap;
  // The right padding is taken off as well, so cut texts end before the edge when the layout gives
  // less than the size hint.
  const double room = width() - left - HeroStyle::kOpenerPadX;
  // Centres the two lines as one block: in a height of 60 with lines of 18 and 14, the title
  // starts at 14 and the caption at 32.
  const double top = middle - (titleHeight + captionHeight) / 2;
  painter.setFont(strong);
  painter.setPen(heroAlpha(tone, HeroStyle::kOpenerTitleOpacity));
  painter.drawText(QRectF(left, top, room, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(strong).elidedText(title_, Qt::ElideRight, room));
  painter.setFont(captionFont);
  painter.setPen(heroAlpha(tone, HeroStyle::kOpenerCaptionOpacity));
  painter.drawText(QRectF(left, top + titleHeight, room, captionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(captionFont).elidedText(caption_, Qt::ElideRight, room));
}

}  // namespace nolvex
