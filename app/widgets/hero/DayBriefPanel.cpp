/*
 * Shows a slot's brief cards one at a time, cross-fading between them, and pairs two such panels
 * in one tile. New cards from the provider and turns of the rotation timer both end in
 * showCurrent(), which picks the card by a running counter, starts a fade if the words differ and
 * resizes the panel if its shape changed. Painting then reads the shown card, the leaving card and
 * the fade's progress. A change of shape is signalled to the tile, which evens out the two
 * heights.
 */
#include "widgets/hero/DayBriefPanel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/dashboard/DayBriefCells.h"
#include "state/notifications/AlertTimers.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

QFont briefFont(double size, int weight, double spacing = 0) {
  QFont font;
  setLiftedPointSize(font, size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

QFont briefHeadingFont() {
  return briefFont(HeroStyle::kBriefHeadingSize, QFont::Bold, HeroStyle::kBriefHeadingSpacing);
}
QFont briefLineFont() { return briefFont(HeroStyle::kBriefLineSize, QFont::DemiBold); }
QFont briefDetailFont() { return briefFont(HeroStyle::kBriefDetailSize, QFont::Normal); }

// Adds up the same steps that paintCard() moves down by, so a change in one must be made in the
// other. A card without a detail is shorter by one gap and one detail line.
double briefCardHeight(const DayBrief& card) {
  double height = 2 * HeroStyle::kBriefPadY + QFontMetricsF(briefHeadingFont()).height() +
                  HeroStyle::kBriefLineGap + QFontMetricsF(briefLineFont()).height();
  if (card.detail) {
    height += HeroStyle::kBriefLineGap + QFontMetricsF(briefDetailFont()).height();
  }
  return height;
}

// Other fields, such as taskId, are left out: a card with the same words is replaced without a
// fade, yet a click uses the new id.
bool sameBriefText(const DayBrief& a, const DayBrief& b) {
  return a.heading == b.heading && a.line == b.line && a.detail == b.detail;
}

}  // namespace

// The match is exact and case-sensitive; any other heading gets the fallback colour.
QRgb briefAccent(const QString& heading) {
  if (heading == QLatin1String("OVERDUE")) return HeroStyle::kBriefOverdueColor;
  if (heading == QLatin1String("NOW")) return HeroStyle::kBriefNowColor;
  if (heading == QLatin1String("BIG ONE TODAY")) return HeroStyle::kBriefBigOneColor;
  if (heading == QLatin1String("UP NEXT")) return HeroStyle::kBriefUpNextColor;
  if (heading == QLatin1String("FREE")) return HeroStyle::kBriefFreeColor;
  return HeroStyle::kBriefOtherColor;
}

DayBriefPanel::DayBriefPanel(Container& container, BriefSlot slot, QWidget* parent)
    : QWidget(parent),
      container_(container),
      slot_(slot),
      ticker_(container.read(frameTickerProvider)),
      colors_(container.read(themeColorsProvider).state()) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  fadeFrames_ = ticker_->subscribe(
      [this](const FrameTick&) {
        // Once the fade has ended, the frames stop and the old card is dropped; the update() after
        // that paints the new card at rest.
        if (!fade_.movingAt(ticker_->now())) {
          fadeFrames_.stop();
          leaving_.reset();
        }
        update();
      },
      {}, this);
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& notifier) {
    colors_ = notifier.state();
    update();
  });
  container.listen(dayBriefsProvider(slot), this, [this](const auto&) { takeCards(); });
  takeCards();
  // showCurrent() sets a height only when the shape changes. A panel that starts without cards
  // sees no change, so its zero height is set here.
  setFixedHeight(sizeHint().height());
  armRotation();
}

// Defined here because the header only declares PendingTimer, and a unique_ptr needs the whole
// type to delete it.
DayBriefPanel::~DayBriefPanel() = default;

// Each call arms one turn, and the new handle replaces the old one in rotation_.
void DayBriefPanel::armRotation() {
  rotation_ = container_.read(alertTimersProvider)
                  ->start(std::chrono::milliseconds(HeroStyle::kBriefRotateMs), [this] { rotate(); });
}

void DayBriefPanel::rotate() {
  // Armed before the visibility check, so the rotation goes on while the panel is hidden. The
  // counter stands still then, and the same card is there when it is shown again.
  armRotation();
  if (!isVisible()) return;
  ++counter_;
  showCurrent();
}

// The counter is kept when a new set arrives, so an update does not send the rotation back to the
// first card.
void DayBriefPanel::takeCards() {
  cards_ = container_.read(dayBriefsProvider(slot_));
  showCurrent();
}

// Counter 5 picks index 2 of three cards, and index 1 if the set shrinks to two. The empty check
// also prevents a modulo by zero.
int DayBriefPanel::shownIndex() const {
  return cards_.isEmpty() ? -1 : counter_ % static_cast<int>(cards_.size());
}

std::optional<DayBrief> DayBriefPanel::shownCard() const {
  if (cards_.isEmpty()) return std::nullopt;
  return cards_[shownIndex()];
}

bool DayBriefPanel::fading() const { return fade_.movingAt(ticker_->now()); }

void DayBriefPanel::showCurrent() {
  const std::optional<DayBrief> next = shownCard();
  // The first card to appear, the last to go and a card with unchanged words switch without a
  // fade.
  const bool animate = shown_ && next && !sameBriefText(*shown_, *next);
  if (animate) {
    // A change during a fade makes the half-shown card the leaving one and starts again from 0.
    leaving_ = shown_;
    fade_.jumpTo(0);
    fade_.retarget(1, ticker_->now(),
                   motionSpan(container_.read(motionEnabledProvider),
                              std::chrono::milliseconds(HeroStyle::kBriefFadeMs)),
                   QEasingCurve::OutCubic);
    // If the tween is not moving after the retarget, no frame would come to clear the old card, so
    // it is dropped here and the new one shows at once.
    if (fade_.movingAt(ticker_->now())) {
      fadeFrames_.start();
    } else {
      leaving_.reset();
    }
  }
  // Compared before shown_ is replaced; sizeHint() reads shown_, so the resize has to wait until
  // after it.
  const bool reshape = next.has_value() != shown_.has_value() ||
                        (next && shown_ && next->detail.has_value() != shown_->detail.has_value());
  shown_ = next;
  if (reshape) {
    setFixedHeight(sizeHint().height());
    emit reshaped();
  }
  update();
}

QSize DayBriefPanel::sizeHint() const {
  if (!shown_) return {0, 0};
  // Rounded up so that no part of a pixel is lost: 61.2 becomes 62.
  return {HeroStyle::kNowNextWidth / 2, static_cast<int>(std::ceil(briefCardHeight(*shown_)))};
}

// Draws the text and dots of one card; the background and edge belong to paintEvent(). During a
// fade it runs once for each card, and both runs mark the dot of the new card.
void DayBriefPanel::paintCard(QPainter& painter, const DayBrief& card, double opacity,
                              double drop) const {
  if (opacity <= 0) return;
  painter.save();
  painter.setOpacity(opacity);
  painter.translate(0, drop);
  const QRgb ink = colors_.focus;
  const QRgb accent = briefAccent(card.heading);
  const double left = HeroStyle::kBriefPadX;
  const double room = width() - 2 * HeroStyle::kBriefPadX;
  double top = HeroStyle::kBriefPadY;

  const QFont heading = briefHeadingFont();
  const double headingHeight = QFontMetricsF(heading).height();
  double dotsWidth = 0;
  if (cards_.size() > 1) {
    const int count = static_cast<int>(cards_.size());
    // Three dots take three sizes and two gaps, and the row ends at the right padding. A single
    // card has no dots and leaves the heading the full width.
    dotsWidth = count * HeroStyle::kBriefDotSize + (count - 1) * HeroStyle::kBriefDotGap;
    double x = left + room - dotsWidth;
    const double y = top + (headingHeight - HeroStyle::kBriefDotSize) / 2;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
      painter.setBrush(heroAlpha(ink, i == shownIndex() ? HeroStyle::kBriefDotShownOpacity
                                                        : HeroStyle::kBriefDotOpacity));
      painter.drawEllipse(QRectF(x, y, HeroStyle::kBriefDotSize, HeroStyle::kBriefDotSize));
      x += HeroStyle::kBriefDotSize + HeroStyle::kBriefDotGap;
    }
  }
  painter.setFont(heading);
  painter.setPen(QColor::fromRgba(accent));
  // The 6 px between heading and dots are taken off only when there are dots.
  const double headingRoom = room - dotsWidth - (dotsWidth > 0 ? 6 : 0);
  painter.drawText(QRectF(left, top, headingRoom, headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(heading).elidedText(card.heading, Qt::ElideRight, headingRoom));
  top += headingHeight + HeroStyle::kBriefLineGap;

  const QFont line = briefLineFont();
  const double lineHeight = QFontMetricsF(line).height();
  painter.setFont(line);
  painter.setPen(QColor::fromRgba(ink));
  painter.drawText(QRectF(left, top, room, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(line).elidedText(card.line, Qt::ElideRight, room));
  top += lineHeight + HeroStyle::kBriefLineGap;
  if (card.detail) {
    const QFont detail = briefDetailFont();
    painter.setFont(detail);
    painter.setPen(heroAlpha(ink, HeroStyle::kBriefDetailOpacity));
    painter.drawText(QRectF(left, top, room, QFontMetricsF(detail).height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(detail).elidedText(*card.detail, Qt::ElideRight, room));
  }
  painter.restore();
}

void DayBriefPanel::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  QPainterPath card;
  card.addRoundedRect(box, HeroStyle::kBriefRadius, HeroStyle::kBriefRadius);
  painter.fillPath(card, heroAlpha(colors_.focus, HeroStyle::kBriefFillOpacity));
  painter.setClipPath(card);
  // The share of the fade that is done, or 1 when no card is leaving.
  const double t = leaving_ ? fade_.valueAt(ticker_->now()) : 1.0;
  const QRgb edgeColor = briefAccent(shown_->heading);
  // The edge takes the new card's accent at once, without fading; the clip rounds its corners.
  painter.fillRect(QRectF(0, 0, HeroStyle::kBriefEdgeWidth, height()),
                   QColor::fromRgba(edgeColor));
  if (leaving_) paintCard(painter, *leaving_, 1 - t, 0);
  // The new card rises into place as it appears: in a panel 80 px high it starts 20 px low, and
  // halfway it is 10 px low at half opacity.
  paintCard(painter, *shown_, t, (1 - t) * height() / 4);
}

void DayBriefPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Letting go outside the panel cancels the click, and a card without a task does nothing.
  if (!shown_ || !shown_->taskId || !rect().contains(event->position().toPoint())) return;
  container_.read(selectionProvider).selectOnly(*shown_->taskId);
}

NowNextTile::NowNextTile(Container& container, QWidget* parent)
    : QWidget(parent),
      now_(new DayBriefPanel(container, BriefSlot::now)),
      ahead_(new DayBriefPanel(container, BriefSlot::ahead)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(HeroStyle::kNowNextGap);
  row->addWidget(now_, 1, Qt::AlignTop);
  row->addWidget(ahead_, 1, Qt::AlignTop);
  setFixedWidth(HeroStyle::kNowNextWidth);
  for (DayBriefPanel* panel : {now_, ahead_}) {
    connect(panel, &DayBriefPanel::reshaped, this, [this] { fit(); });
  }
  fit();
}

// Works from the natural heights in sizeHint(), not the current ones, which an earlier fit may
// have stretched. Heights of 52 and 70 make both panels 70; an empty panel stays at 0, and with
// two empty ones the tile closes up too.
void NowNextTile::fit() {
  const int taller = std::max(now_->sizeHint().height(), ahead_->sizeHint().height());
  for (DayBriefPanel* panel : {now_, ahead_}) {
    if (panel->sizeHint().height() > 0) panel->setFixedHeight(taller);
  }
  setFixedHeight(taller);
}

}  // namespace nolvex
