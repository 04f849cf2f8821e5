/*
 * Holds one dashboard tile on the canvas with its selection ring, drag handle, dock button and
 * resize grips. setLook() is the way in: it rebuilds the content when needed, starts or ends the
 * carried state, then sizes the widget and lays out the children. Pointer events go to rules_,
 * whose gestures are passed on to the owner's actions; two timers serve the waits the rules ask
 * for. While carried, the content is hidden and a grown snapshot with a shadow is painted in a
 * widget widened by kCarryMargin on each side, so placeAt() has to follow a change of the carried
 * state.
 */
#include "widgets/hero/PlacedTile.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/shell/InputMode.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EasedValue.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/TileControls.h"

namespace nolvex {

namespace {

constexpr double kCarriedShadowSigma = HeroStyle::kCarriedShadowBlur / 2;

bool opensOnDoubleTap(HeroTile tile) {
  return tile == HeroTile::moodboard || tile == HeroTile::ambientVideo || tile == HeroTile::games;
}

// The box gets margin pixels of room on each side for the blur to spread into: 200 × 100 with a
// margin of 10 makes an image of 220 × 120.
QImage carriedShadowFor(QSize box, int margin) {
  QImage shadow(box + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  shadow.fill(Qt::transparent);
  {
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(margin, margin, box.width(), box.height()),
                            HeroStyle::kGlassRadius, HeroStyle::kGlassRadius);
  }
  gaussianBlurCoverage(shadow, kCarriedShadowSigma,
                       QColor::fromRgbF(0, 0, 0, HeroStyle::kCarriedShadowOpacity));
  return shadow;
}

}  // namespace

bool LastTileSize::changed(HeroTile tile, QSizeF size) {
  // A new tile forgets the last size, so its first size counts as a change even if the previous
  // tile had the same.
  if (tile_ != tile) {
    tile_ = tile;
    last_.reset();
  }
  if (last_ == size) return false;
  last_ = size;
  return true;
}

// The selection ring, drawn over the content and letting every pointer through.
class PlacedTile::Ring final : public QWidget {
 public:
  explicit Ring(PlacedTile& tile) : QWidget(&tile), tile_(tile) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The ring reads the tile's look and colours as it paints, so whoever changes them must also
    // update the ring.
    if (!tile_.look_.selected) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path; moving the path in by half the width keeps the whole stroke
    // inside the widget.
    const double half = HeroStyle::kSelectedBorderWidth / 2;
    painter.setPen(QPen(heroAlpha(tile_.colors_.focus, HeroStyle::kSelectedBorderOpacity),
                        HeroStyle::kSelectedBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half),
                            HeroStyle::kGlassRadius, HeroStyle::kGlassRadius);
  }

 private:
  PlacedTile& tile_;
};

PlacedTile::PlacedTile(Container& container, PlacedTileActions actions, QWidget* parent)
    : QWidget(parent),
      container_(container),
      actions_(std::move(actions)),
      ring_(new Ring(*this)),
      handle_(new TileControlButton(container, QStringLiteral("drag_indicator"),
                                    QStringLiteral("Drag to move"), this)),
      dockButton_(new TileControlButton(container, QStringLiteral("close"),
                                        QStringLiteral("Back to the dock"), this)),
      rules_(QGuiApplication::styleHints()->startDragDistance(), false),
      scale_(std::make_unique<EasedValue>(container, this, 1.0,
                                          std::chrono::milliseconds(HeroStyle::kCarriedScaleMs))),
      colors_(container.read(themeColorsProvider).state()) {
  setAttribute(Qt::WA_Hover);
  handle_->setDrag({[this] { actions_.moveStart(); },
                    [this](QPointF travel) { actions_.moveUpdate(travel); },
                    [this] { actions_.moveEnd(); },
                    [this](QPointF travel) { actions_.moveBy(travel); }});
  connect(dockButton_, &QAbstractButton::clicked, this, [this] { actions_.dock(); });
  longPress_.setSingleShot(true);
  longPress_.setInterval(HeroStyle::kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    // The elapsed wait may itself lead to another, so the timers are set again after the rules
    // have answered.
    applyGesture(rules_.longPressElapsed());
    armWaits();
  });
  doubleTapWindow_.setSingleShot(true);
  doubleTapWindow_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  connect(&doubleTapWindow_, &QTimer::timeout, this, [this] {
    applyGesture(rules_.doubleTapWindowEnded());
    armWaits();
  });
  container.listen(inputKindProvider, this, [this](InputKind) {
    refreshControls();
    update();
  });
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    ring_->update();
  });
}

PlacedTile::~PlacedTile() = default;

bool PlacedTile::resizable(const HeroTilePlacement& placement) {
  return (placement.tile == HeroTile::quotes || placement.tile == HeroTile::habits) &&
         placement.state == HeroTileState::full;
}

QSize PlacedTile::sizeFor(const PlacedTileLook& look, QSize natural, double canvasWidth) {
  const HeroTilePlacement& placement = look.placement;
  QSizeF size(natural);
  if (resizable(placement)) {
    const QSize units = placement.effectiveSize();
    const double widest = units.width() * HeroTileX::kUnitWidth - HeroLayout::kTileGap;
    // A placement with a width or height of its own, or a resize under way, takes both sides from
    // the grid units plus the drag's offset, with a floor for shrinking. Otherwise the content's
    // own size stands, its width capped at the same units.
    if (placement.w || placement.h || look.resizing) {
      size = QSizeF(std::max<double>(HeroStyle::kResizableMinWidth,
                                     widest + look.resizeOffset.x()),
                    std::max<double>(HeroStyle::kResizableMinHeight,
                                     units.height() * HeroTileX::kUnitHeight -
                                         HeroLayout::kTileGap + look.resizeOffset.y()));
    } else {
      size.setWidth(std::min(size.width(), widest));
    }
  }
  // The canvas comes last and so wins over the minimum width; an infinite width means no cap.
  if (std::isfinite(canvasWidth)) size.setWidth(std::min(size.width(), std::max(0.0, canvasWidth)));
  return size.toSize();
}

void PlacedTile::buildContent() {
  if (content_) retireWidget(content_);
  content_ = new HeroTileContent(container_, look_.placement, this);
  content_->installEventFilter(this);
  content_->show();
  // A new child starts on top of its siblings and would cover the ring and the controls.
  content_->stackUnder(ring_);
}

void PlacedTile::setLook(const PlacedTileLook& look, double canvasWidth) {
  // These compare with the look still held, so they have to stand before look_ is replaced. built_
  // makes the first call build the content whatever the look.
  const bool rebuild = !built_ || look.placement.tile != look_.placement.tile ||
                       look.placement.state != look_.placement.state;
  const bool carryStarts = look.carried && !look_.carried;
  const bool carryEnds = !look.carried && look_.carried;
  look_ = look;
  canvasWidth_ = canvasWidth;
  built_ = true;
  if (rebuild) {
    buildContent();
    // The handle moves with the arrow keys too; its name says which tile and how.
    handle_->setAccessibleName(
        QStringLiteral("Move %1 — arrow keys").arg(HeroTileX::label(look_.placement.tile)));
  }
  rules_.setHasDoubleTap(opensOnDoubleTap(look_.placement.tile));
  if (resizable(look_.placement) && grips_.isEmpty()) {
    // layOutChildren() places the grips by index, so this order has to stay: right edge, bottom
    // edge, corner.
    for (auto axes : {ResizeGrip::Axes::horizontal, ResizeGrip::Axes::vertical,
                      ResizeGrip::Axes::both}) {
      auto* grip = new ResizeGrip(container_, axes, this);
      grip->onStart = [this] { actions_.resizeStart(); };
      grip->onUpdate = [this](QPointF delta) { actions_.resizeUpdate(delta); };
      grip->onEnd = [this] { actions_.resizeEnd(); };
      grip->show();
      grips_.append(grip);
    }
  } else if (!resizable(look_.placement) && !grips_.isEmpty()) {
    for (ResizeGrip* grip : grips_) retireWidget(grip);
    grips_.clear();
  }
  if (carryStarts) {
    // Rendered onto a clear picture, so the card's rounded corners stay see-through.
    const double ratio = devicePixelRatioF();
    // Sized in device pixels: 200 × 100 at a ratio of 2 makes 400 × 200. The snapshot is taken
    // before the content is hidden and before applySize() adds the margin.
    carriedPicture_ = QPixmap(content_->size() * ratio);
    carriedPicture_.setDevicePixelRatio(ratio);
    carriedPicture_.fill(Qt::transparent);
    content_->render(&carriedPicture_, QPoint(), QRegion(), QWidget::DrawChildren);
    content_->hide();
    scale_->setTarget(HeroStyle::kCarriedScale);
  } else if (carryEnds) {
    carriedPicture_ = QPixmap();
    content_->show();
    scale_->setTarget(1.0);
  }
  applySize();
  refreshControls();
  ring_->update();
  update();
}

void PlacedTile::applySize() {
  tileSize_ = sizeFor(look_, content_->sizeHint(), canvasWidth_);
  const int margin = look_.carried ? kCarryMargin : 0;
  resize(tileSize_ + QSize(2 * margin, 2 * margin));
  // resize() to an unchanged size sends no resize event, so the children are laid out here in any
  // case.
  layOutChildren();
  // A carried tile is not measured, and as changed() is then not called, a size that changed
  // meanwhile is reported once the tile is down.
  if (!look_.carried && measure_.changed(look_.placement.tile, QSizeF(tileSize_))) {
    const QSizeF size(tileSize_);
    // Reported from the event loop, so the owner can call back into the tile without landing
    // inside setLook(). The timer is dropped if the tile goes first.
    QTimer::singleShot(0, this, [this, size] {
      if (actions_.measured) actions_.measured(size);
    });
  }
}

bool PlacedTile::eventFilter(QObject* watched, QEvent* event) {
  // The content asks for layout when its size hint changes, and the tile's size follows from that
  // hint.
  if (watched == content_ && event->type() == QEvent::LayoutRequest && built_) applySize();
  return QWidget::eventFilter(watched, event);
}

void PlacedTile::placeAt(QPointF topLeft) {
  // The widget's corner lies one margin outside the box: with a margin of 20, a box at 100.4 puts
  // the widget at 80.
  const int margin = look_.carried ? kCarryMargin : 0;
  move(QPoint(static_cast<int>(std::lround(topLeft.x())) - margin,
              static_cast<int>(std::lround(topLeft.y())) - margin));
}

QRect PlacedTile::boxRect() const {
  const int margin = look_.carried ? kCarryMargin : 0;
  return {QPoint(margin, margin), tileSize_};
}

QList<ResizeGrip*> PlacedTile::grips() const { return grips_; }

void PlacedTile::layOutChildren() {
  const QRect box = boxRect();
  if (content_) content_->setGeometry(box);
  // A carried tile is drawn grown; its ring grows with it.
  const int grow = look_.carried ? static_cast<int>(std::lround(box.width() * (HeroStyle::kCarriedScale - 1) / 2)) : 0;
  // Half the growth goes to each side: a box 100 high at a scale of 1.1 would gain 5 px above and
  // 5 below.
  const int growDown = look_.carried ? static_cast<int>(std::lround(box.height() * (HeroStyle::kCarriedScale - 1) / 2)) : 0;
  ring_->setGeometry(box.adjusted(-grow, -growDown, grow, growDown));
  ring_->raise();
  const int inset = static_cast<int>(HeroStyle::kControlInset);
  const int side = static_cast<int>(HeroStyle::kControlSide);
  handle_->move(box.left() + inset, box.top() + inset);
  dockButton_->move(box.left() + box.width() - inset - side, box.top() + inset);
  handle_->raise();
  dockButton_->raise();
  if (grips_.size() == 3) {
    const int thick = HeroStyle::kGripThickness;
    const int clear = HeroStyle::kGripCornerClear;
    const int corner = HeroStyle::kGripCorner;
    // The edge grips stop short of the corners by the clear distance, and a box too small for that
    // gives them no length.
    grips_[0]->setGeometry(box.left() + box.width() - thick, box.top() + clear, thick,
                           std::max(0, box.height() - 2 * clear));
    grips_[1]->setGeometry(box.left() + clear, box.top() + box.height() - thick,
                           std::max(0, box.width() - 2 * clear), thick);
    grips_[2]->setGeometry(box.left() + box.width() - corner, box.top() + box.height() - corner,
                           corner, corner);
    for (ResizeGrip* grip : grips_) grip->raise();
  }
}

void PlacedTile::refreshControls() {
  const bool touch = container_.read(inputKindProvider) == InputKind::Touch;
  handle_->setShown(hovered_ || look_.selected || look_.carried);
  // A finger cannot hover, so with touch the games tile keeps its dock button on show unless it is
  // carried.
  dockButton_->setShown(!look_.carried &&
                        (hovered_ || look_.selected ||
                         (look_.placement.tile == HeroTile::games && touch)));
  for (ResizeGrip* grip : grips_) grip->setShown(hovered_ || look_.selected || look_.resizing);
}

void PlacedTile::applyGesture(const std::optional<TileGesture>& gesture) {
  if (!gesture) return;
  switch (gesture->kind) {
    case TileGesture::Kind::tap:
      actions_.tap();
      break;
    case TileGesture::Kind::doubleTap:
      actions_.doubleTap();
      break;
    case TileGesture::Kind::moveStart:
      actions_.moveStart();
      break;
    case TileGesture::Kind::moveUpdate:
      actions_.moveUpdate(gesture->offset);
      break;
    case TileGesture::Kind::moveEnd:
      actions_.moveEnd();
      break;
  }
}

void PlacedTile::armWaits() {
  switch (rules_.wait()) {
    case TileGestureRules::Wait::none:
      longPress_.stop();
      doubleTapWindow_.stop();
      break;
    case TileGestureRules::Wait::longPress:
      doubleTapWindow_.stop();
      // Moves during a press come through here as well; a running long press is left alone, since
      // restarting it would put it off with each move.
      if (!longPress_.isActive()) longPress_.start();
      break;
    case TileGestureRules::Wait::doubleTapWindow:
      longPress_.stop();
      doubleTapWindow_.start();
      break;
  }
}

void PlacedTile::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // A new press measures its full time, so armWaits() must not find an old timer running.
  longPress_.stop();
  // Global positions, because the tile itself moves under the pointer while it is dragged.
  applyGesture(rules_.feed({TilePointer::Phase::down, event->globalPosition()}));
  armWaits();
}

// Qt sends this in place of the second press; without it the rules would miss the second down of a
// double tap.
void PlacedTile::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void PlacedTile::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  applyGesture(rules_.feed({TilePointer::Phase::move, event->globalPosition()}));
  armWaits();
}

void PlacedTile::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  applyGesture(rules_.feed({TilePointer::Phase::up, event->globalPosition()}));
  armWaits();
}

void PlacedTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  refreshControls();
  QWidget::enterEvent(event);
}

void PlacedTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  refreshControls();
  QWidget::leaveEvent(event);
}

bool PlacedTile::event(QEvent* event) {
  // When the grab is lost a release may not follow, so the gesture is cancelled instead of being
  // left open.
  if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::TouchCancel) {
    applyGesture(rules_.feed({TilePointer::Phase::cancel, {}}));
    armWaits();
  }
  return QWidget::event(event);
}

void PlacedTile::resizeEvent(QResizeEvent* event) {
  layOutChildren();
  QWidget::resizeEvent(event);
}

void PlacedTile::paintEvent(QPaintEvent*) {
  if (!look_.carried || carriedPicture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect box = boxRect();
  const double scale = scale_->value();
  const QSizeF grown = QSizeF(box.size()) * scale;
  const QRectF drawn(QPointF(box.center()) + QPointF(0.5, 0.5) -
                         QPointF(grown.width() / 2, grown.height() / 2),
                     grown);
  // The shadow is remade only when the drawn size, in whole pixels, changes: while the tile grows,
  // but not while it is moved about.
  if (carriedShadowFor_ != drawn.size().toSize()) {
    carriedShadowFor_ = drawn.size().toSize();
    carriedShadow_ = carriedShadowFor(carriedShadowFor_, kCarryMargin / 2);
  }
  // The shadow image reaches half the carry margin beyond the box, so it starts that far up and
  // left, then drops by the shadow's offset.
  painter.drawImage(drawn.topLeft() - QPointF(kCarryMargin / 2.0, kCarryMargin / 2.0) +
                        QPointF(0, HeroStyle::kCarriedShadowDown),
                    carriedShadow_);
  painter.drawPixmap(drawn, carriedPicture_, QRectF(carriedPicture_.rect()));
  ring_->update();
}

}  // namespace nolvex
