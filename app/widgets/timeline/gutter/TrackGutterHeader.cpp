/*
 * Paints the title panel and places a chevron that flips the collapsed cell. A click writes just
 * the cell; the listener then refreshes the glyph, tooltip and position, so a change made
 * elsewhere has the same effect. The title's room is measured from the chevron, which must
 * therefore be placed before painting.
 */
#include "widgets/timeline/gutter/TrackGutterHeader.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "state/timeline/TimelineModeCells.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/gutter/GutterStyle.h"

namespace nolvex {
namespace {

constexpr int kTitleGap = 4;
constexpr int kTrailingGap = 6;

}  // namespace

TrackGutterHeader::TrackGutterHeader(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      chevron_(
          new InkIconButton(QString(), GutterStyle::kChevronSize, GutterStyle::kInkRadius, this)) {
  // Reads the cell at click time, so the toggle starts from the current state.
  connect(chevron_, &QAbstractButton::clicked, this,
          [this] { container_.set(trackGutterCollapsedProvider, !collapsed()); });
  container_.listen(trackGutterCollapsedProvider, this, [this](bool) { refresh(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  // Gives the chevron its first glyph, which was constructed empty.
  refresh();
}

bool TrackGutterHeader::collapsed() const {
  return container_.read(trackGutterCollapsedProvider);
}

void TrackGutterHeader::refresh() {
  const bool shut = collapsed();
  chevron_->setGlyph(shut ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"));
  chevron_->setToolTip(shut ? QStringLiteral("Show lane names")
                            : QStringLiteral("Collapse lane names"));
  chevron_->setColor(QColor::fromRgba(container_.read(themeColorsProvider).state().textMuted));
  // Collapsing moves the chevron even when the header's size stays the same, so the layout is run
  // by hand; the handler ignores its event, which makes null fine here.
  resizeEvent(nullptr);
  update();
}

void TrackGutterHeader::resizeEvent(QResizeEvent*) {
  const int top = (height() - chevron_->height()) / 2;
  // Centred when collapsed, else at the right edge: a header 150 wide with a chevron of 24 puts it
  // at 150 - 6 - 24 = 120.
  const int left =
      collapsed() ? (width() - chevron_->width()) / 2 : width() - kTrailingGap - chevron_->width();
  chevron_->move(left, top);
}

void TrackGutterHeader::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.fillRect(rect(), withAlphaF(colors.surface, GutterStyle::kPanelAlpha));
  if (collapsed()) return;
  // With the chevron at 120 the title gets 120 - 4 - 10 = 106 pixels and is elided beyond that.
  const int titleWidth = chevron_->x() - kTitleGap - GutterStyle::kInset;
  if (titleWidth <= 0) return;
  const QFont font = liftedFont(GutterStyle::nameFont());
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  const QString title =
      QFontMetrics(font).elidedText(QStringLiteral("Timeline"), Qt::ElideRight, titleWidth);
  painter.drawText(QRect(GutterStyle::kInset, 0, titleWidth, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
}

}  // namespace nolvex
