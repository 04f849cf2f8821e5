/*
 * Draws a page path as one wide strip inside a scroll area whose scroll bars are hidden. Setting
 * crumbs measures them into rectangles ordered from left to right, and painting, hovering and
 * clicking all search those rectangles instead of using a widget per crumb. The strip fixes its
 * own size from the measurement, and the outer Breadcrumb handles the scroll position, its size
 * hints and the wheel. A change in the path pins the view to its end until the user scrolls with
 * the wheel.
 */
#include "widgets/inspector/Breadcrumb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

// Holds the crumbs and one rectangle for each at the same index. The rectangles never overlap and
// their right edges rise, which the binary searches in paintEvent and crumbAt rely on.
class BreadcrumbStrip final : public QWidget {
 public:
  BreadcrumbStrip(Container& container, QWidget* parent)
      : QWidget(parent), container_(container) {
    setMouseTracking(true);
  }

  void setCrumbs(const QList<PageCrumb>& crumbs, Breadcrumb::GoTo goTo) {
    // Replaced even when the crumbs are equal, because functions cannot be compared and the new
    // action may have captured different state.
    goTo_ = std::move(goTo);
    const bool same = crumbs.size() == crumbs_.size() &&
                      std::equal(crumbs.begin(), crumbs.end(), crumbs_.begin(),
                                 [](const PageCrumb& a, const PageCrumb& b) {
                                   return a.label == b.label && a.page == b.page &&
                                          a.current == b.current && a.tappable == b.tappable;
                                 });
    // Equal crumbs need no new measurement or repaint.
    if (same) return;
    crumbs_ = crumbs;
    measure();
  }

  const QList<PageCrumb>& crumbs() const { return crumbs_; }
  const QList<QRect>& rects() const { return rects_; }

  void tap(int index) {
    // Also covers the -1 that crumbAt gives for a click between crumbs.
    if (index < 0 || index >= crumbs_.size()) return;
    const PageCrumb& crumb = crumbs_[index];
    if (!crumb.tappable || crumb.current || !goTo_) return;
    // Copies: going to a page rebuilds the crumbs and the action while it runs.
    const Breadcrumb::GoTo go = goTo_;
    const int page = crumb.page;
    // A standard exception from the action is reported here instead of unwinding through Qt's
    // event handling.
    try {
      go(page);
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("page navigation failed"), QString::fromUtf8(error.what()));
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect visible = event->rect();
    // Only the crumbs in view are drawn: find the first by its right edge.
    const auto first = std::lower_bound(rects_.begin(), rects_.end(), visible.left(),
                                        [](const QRect& r, int x) { return r.right() < x; });
    for (auto it = first; it != rects_.end() && it->left() <= visible.right(); ++it) {
      const int index = static_cast<int>(it - rects_.begin());
      const PageCrumb& crumb = crumbs_[index];
      if (index > 0) {
        // With a gap of 16 the glyph is 14 wide and starts 15 left of the crumb, leaving one pixel
        // on either side. In the height of 28 its top is at 7.
        const double glyph = Breadcrumb::kChevronWidth - 2;
        drawIconGlyph(painter, QStringLiteral("chevron_right"),
                      QPointF(it->left() - Breadcrumb::kChevronWidth + 1,
                              (height() - glyph) / 2.0),
                      glyph, QColor::fromRgba(colors.textMuted));
      }
      QFont font = crumbFont(crumb.current);
      painter.setFont(font);
      const bool hovered = crumb.tappable && index == hovered_;
      painter.setPen(QColor::fromRgba(crumb.current ? colors.text
                                      : hovered     ? colors.textSecondary
                                                    : colors.textMuted));
      // Shortens only labels that hit the width limit in measure, since other rectangles are as
      // wide as their text plus 2.
      const QString shown =
          QFontMetrics(font).elidedText(crumb.label, Qt::ElideRight, it->width());
      painter.drawText(*it, Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const int at = crumbAt(event->position().toPoint());
    // The test for -1 must come first, as it guards the two lookups after it.
    const bool tappable = at >= 0 && crumbs_[at].tappable && !crumbs_[at].current;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Mouse moves arrive constantly, so a repaint is requested only when the pointer enters
    // another crumb or a gap.
    if (at != hovered_) {
      hovered_ = at;
      update();
    }
  }

  void leaveEvent(QEvent*) override {
    hovered_ = -1;
    update();
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) tap(crumbAt(event->position().toPoint()));
  }

 private:
  // Shared by measure and paintEvent: if the two used different fonts, the text would no longer
  // fit its rectangle.
  QFont crumbFont(bool current) const {
    QFont font = this->font();
    font.setPixelSize(Breadcrumb::kTextPx);
    font.setBold(current);
    return font;
  }

  // Lays the crumbs out from x = 0. With text widths 50, 300 and 40, the first takes 0 to 51
  // (width 52), the second starts at 68 and is cut to 180, and the third starts at 264 with width
  // 42, so the strip is 306 wide.
  void measure() {
    rects_.clear();
    rects_.reserve(crumbs_.size());
    const QFontMetrics plain(crumbFont(false));
    const QFontMetrics bold(crumbFont(true));
    int x = 0;
    for (int i = 0; i < crumbs_.size(); ++i) {
      if (i > 0) x += Breadcrumb::kChevronWidth;
      const QFontMetrics& metrics = crumbs_[i].current ? bold : plain;
      const int width =
          std::min(metrics.horizontalAdvance(crumbs_[i].label) + 2, Breadcrumb::kCrumbMaxWidth);
      rects_.append(QRect(x, 0, width, Breadcrumb::kHeight));
      x += width;
    }
    // An empty path still gets a width of 1, so the strip never has an empty size.
    setFixedSize(std::max(x, 1), Breadcrumb::kHeight);
    update();
  }

  // The search finds the first crumb ending at or after the point, which may lie to its right. In
  // a gap, such as x = 60 between crumbs covering 0 to 51 and 68 to 247, it finds the second,
  // contains fails and the result is -1.
  int crumbAt(QPoint at) const {
    const auto found = std::lower_bound(rects_.begin(), rects_.end(), at.x(),
                                        [](const QRect& r, int x) { return r.right() < x; });
    if (found == rects_.end() || !found->contains(at)) return -1;
    return static_cast<int>(found - rects_.begin());
  }

  Container& container_;
  QList<PageCrumb> crumbs_;
  QList<QRect> rects_;
  Breadcrumb::GoTo goTo_;
  int hovered_ = -1;
};

Breadcrumb::Breadcrumb(Container& container, QWidget* parent)
    : QScrollArea(parent), strip_(new BreadcrumbStrip(container, this)) {
  setObjectName(QStringLiteral("Breadcrumb"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The strip sets its own fixed size, and a resizable area would try to fit it to the viewport.
  // The hidden bars still hold the scroll position.
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  setWidget(strip_);
  strip_->setAutoFillBackground(false);
}

void Breadcrumb::setCrumbs(const QList<PageCrumb>& crumbs, GoTo goTo) {
  // Compared before the strip takes the new crumbs, as the old ones are gone afterwards. Only the
  // length and the last page count, so a renamed crumb does not move the user's scroll position.
  // Equal sizes are established first, which makes last() valid on both lists.
  const bool changed = crumbs.size() != strip_->crumbs().size() ||
                       (!crumbs.isEmpty() && crumbs.last().page != strip_->crumbs().last().page);
  strip_->setCrumbs(crumbs, std::move(goTo));
  // An extra page keeps the page shown in view: the strip starts at its end.
  if (!changed) return;
  updateGeometry();
  // A single crumb is shown from its start, even when it is wider than the view.
  pinEnd_ = crumbs.size() > 1;
  scrollToPinnedEnd();
}

void Breadcrumb::scrollToPinnedEnd() {
  QScrollBar* bar = horizontalScrollBar();
  // The range is set from the current widths here, so the value below does not depend on when
  // QScrollArea updates its own range. A strip of 306 in a viewport of 240 gives a maximum of 66.
  bar->setRange(0, std::max(0, strip_->width() - viewport()->width()));
  bar->setValue(pinEnd_ ? bar->maximum() : 0);
}

void Breadcrumb::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Without a pin the position is left to the base class, so a place the user scrolled to is not
  // overridden.
  if (pinEnd_) scrollToPinnedEnd();
}

const QList<PageCrumb>& Breadcrumb::crumbs() const { return strip_->crumbs(); }

QList<QRect> Breadcrumb::crumbRects() const { return strip_->rects(); }

void Breadcrumb::tapCrumb(int index) { strip_->tap(index); }

QSize Breadcrumb::sizeHint() const { return {std::min(strip_->width(), kPreferredMaxWidth), kHeight}; }

QSize Breadcrumb::minimumSizeHint() const { return {40, kHeight}; }

// A sideways delta wins, and otherwise the vertical wheel scrolls sideways. A delta of 120 takes
// the value from 200 to 80, and the bar clamps at its ends. Dropping the pin keeps a later resize
// from pulling the view back, and accepting the event keeps it from scrolling a parent.
void Breadcrumb::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  pinEnd_ = false;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step);
  event->accept();
}

}  // namespace nolvex
