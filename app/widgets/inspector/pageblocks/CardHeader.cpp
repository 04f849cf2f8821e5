/*
 * Paints a block's header row by hand, tells a tap from a drag on it, and describes it to
 * assistive technology. setState is the one way in for the block and its selected and hovered
 * flags; painting and the accessible texts read what it stored. A left press is remembered until
 * it turns into a drag or is released, and either outcome selects the block through the same
 * callback. The arrange hint fades by an eased value whose target follows the two flags.
 */
#include "widgets/inspector/pageblocks/CardHeader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockDrag.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"

namespace nolvex {

namespace S = PageBlockStyle;

namespace {

// The header is announced as a button, selected when its card is.
class CardHeaderAccessible final : public QAccessibleWidget {
 public:
  explicit CardHeaderAccessible(CardHeader* header)
      : QAccessibleWidget(header, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    // The cast holds because the factory below makes this object only for a CardHeader.
    const auto* header = static_cast<const CardHeader*>(widget());
    if (t == QAccessible::Name) return header->accessibleLabel();
    if (t == QAccessible::Description) return CardHeader::kAccessibleHint;
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectable = true;
    s.selected = static_cast<const CardHeader*>(widget())->selected();
    return s;
  }
};

QAccessibleInterface* cardHeaderAccessibleFactory(const QString& className, QObject* object) {
  // Qt passes the class name from the meta-object, namespace included, so moving or renaming the
  // class means changing this text too. A null result leaves the object to the other factories.
  if (className != QLatin1String("nolvex::CardHeader") || !object || !object->isWidgetType()) {
    return nullptr;
  }
  return new CardHeaderAccessible(static_cast<CardHeader*>(object));
}

void installCardHeaderAccessibility() {
  // The static local is initialised once, so the factory is installed a single time however many
  // headers are made.
  static const bool installed = [] {
    QAccessible::installFactory(cardHeaderAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

const QString CardHeader::kHint = QStringLiteral("TAP TO ARRANGE · DRAG TO MOVE");
const QString CardHeader::kAccessibleHint = QStringLiteral(
    "Tap to select and arrange. Drag to move, or use the arrange controls once selected.");

CardHeader::CardHeader(Container& container, std::function<void()> onSelect, QWidget* parent)
    : QWidget(parent),
      container_(container),
      onSelect_(std::move(onSelect)),
      hint_(container, this, 0, S::kHintSpan) {
  installCardHeaderAccessibility();
  setFixedHeight(S::kHeaderHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::OpenHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void CardHeader::setState(const PageBlock& block, bool selected, bool hovered) {
  // The comparison needs the old flag, so it comes before the fields are overwritten.
  const bool announce = selected != selected_;
  block_ = block;
  selected_ = selected;
  hovered_ = hovered;
  setAccessibleName(accessibleLabel());
  setAccessibleDescription(kAccessibleHint);
  // The hint belongs to a hovered header that is not selected; selecting it while hovered fades
  // the hint out again.
  hint_.setTarget(hovered && !selected ? 1 : 0);
  // The event says which state changed, not its new value, so selected_ must already be set when a
  // client reads it back. With no client active the event is not built.
  if (announce && QAccessible::isActive()) {
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
  update();
}

QString CardHeader::accessibleLabel() const {
  return PageBlockKindX::label(block_.kind) +
         (block_.hidden ? QStringLiteral(" block, hidden from the PDF") : QStringLiteral(" block"));
}

QSize CardHeader::sizeHint() const {
  return QSize(160, S::kHeaderHeight);
}

void CardHeader::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The header stays in place, faint, while its block is dragged.
  const double base = dragging_ ? S::kDraggingHeaderOpacity : 1.0;
  painter.setOpacity(base);
  const double top = (height() - S::kHeaderIcon) / 2;
  double x = 0;
  // The handle takes room only when it is drawn, so the icon and label start further left on an
  // idle header.
  if (hovered_ || selected_) {
    const QColor handle = selected_ ? withAlphaF(colors.accent, S::kHandleSelectedAlpha)
                                    : withAlphaF(colors.textMuted, S::kHandleIdleAlpha);
    drawIconGlyph(painter, QStringLiteral("drag_indicator"), QPointF(x, top), S::kHeaderIcon,
                  handle);
    x += S::kHeaderIcon + S::kHandleGap;
  }
  const QColor ink = selected_  ? QColor::fromRgba(colors.accent)
                     : hovered_ ? withAlphaF(colors.textMuted, S::kLabelHoverAlpha)
                                : withAlphaF(colors.textMuted, S::kLabelIdleAlpha);
  drawIconGlyph(painter, PageBlockKindX::icon(block_.kind), QPointF(x, top), S::kHeaderIcon, ink);
  x += S::kHeaderIcon + S::kIconGap;

  const QFont labelFont = paintedBlockFont(S::kHeaderLabelSize, QFont::Bold, S::kHeaderLetterSpacing);
  const QFont smallFont = paintedBlockFont(S::kHeaderSmallSize, QFont::Bold, S::kHeaderLetterSpacing);
  const QFontMetricsF labelMetrics(labelFont);
  const QFontMetricsF smallMetrics(smallFont);
  const QString notInPdf = QStringLiteral("NOT IN PDF");
  const double pdfWidth =
      block_.hidden ? S::kNotInPdfGap + smallMetrics.horizontalAdvance(notInPdf) : 0;
  const QString label = PageBlockKindX::label(block_.kind).toUpper();
  // The mark's width is set aside before the label is shortened, so a long label loses letters
  // rather than push the mark out. With a width of 200, x at 40 and 60 for the mark and its gap,
  // the label gets 100.
  const double labelRoom = std::max(0.0, width() - x - pdfWidth);
  const QString shown = labelMetrics.elidedText(label, Qt::ElideRight, labelRoom);
  painter.setFont(labelFont);
  painter.setPen(ink);
  painter.drawText(QRectF(x, 0, labelRoom, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
  x += labelMetrics.horizontalAdvance(shown);
  if (block_.hidden) {
    x += S::kNotInPdfGap;
    painter.setFont(smallFont);
    painter.setPen(withAlphaF(colors.accent2, S::kNotInPdfAlpha));
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     notInPdf);
    x += smallMetrics.horizontalAdvance(notInPdf);
  }

  const double hint = hint_.value();
  if (hint <= 0) return;
  // The hint fills the rest, right-aligned and faded where it meets the label.
  const QRectF rest(x + S::kIconGap, 0, width() - x - S::kIconGap, height());
  if (rest.width() <= 0) return;
  // The hint is drawn on its own transparent strip because the fade below changes the alpha of
  // what is already there; done on the widget, it would wipe the header behind it. The strip is
  // sized in device pixels to stay sharp: 120 × 20 becomes 240 × 40 at a ratio of 2.
  QPixmap strip((rest.size() * devicePixelRatioF()).toSize());
  strip.setDevicePixelRatio(devicePixelRatioF());
  strip.fill(Qt::transparent);
  {
    QPainter text(&strip);
    text.setRenderHint(QPainter::TextAntialiasing);
    text.setFont(smallFont);
    text.setPen(withAlphaF(colors.textMuted, S::kHintAlpha));
    text.drawText(QRectF(QPointF(0, 0), rest.size()), Qt::AlignVCenter | Qt::AlignRight, kHint);
    // This mode keeps the text and multiplies its alpha by the gradient's: nothing at the left
    // edge, full strength from the fade width onward.
    text.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, S::kHintFadeWidth, 0);
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(1, Qt::black);
    text.fillRect(QRectF(QPointF(0, 0), rest.size()), fade);
  }
  // The two factors combine, so a hint half faded in on a dragged header is drawn at half the
  // dragging opacity.
  painter.setOpacity(base * hint);
  painter.drawPixmap(rest.topLeft(), strip);
}

void CardHeader::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressedAt_ = event->position().toPoint();
  event->accept();
}

void CardHeader::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
  // Smaller moves are ignored and the press is kept, so a slightly shaky click still counts as a
  // tap.
  if ((event->position().toPoint() - *pressedAt_).manhattanLength() <
      QApplication::startDragDistance()) {
    return;
  }
  const QPoint grab = *pressedAt_;
  // The press is forgotten before the drag starts, so a release that follows it is not taken for a
  // tap as well.
  pressedAt_.reset();
  startDrag(grab);
}

void CardHeader::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the header cancels the tap.
  const bool tapped = pressedAt_.has_value() && rect().contains(event->position().toPoint());
  pressedAt_.reset();
  if (tapped && onSelect_) onSelect_();
}

void CardHeader::startDrag(QPoint grab) {
  // Selecting first means the block being carried is also the selected one.
  if (onSelect_) onSelect_();
  dragging_ = true;
  update();
  // On a false result the function leaves without touching the header again, so further use of
  // members belongs below this check.
  if (!runBlockDrag(container_, this, block_, grab)) return;
  dragging_ = false;
  update();
}

}  // namespace nolvex
