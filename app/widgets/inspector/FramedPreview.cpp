/*
 * Shows a board inside a fixed-height window that the user pans and zooms to choose the part that
 * goes into the PDF. Gestures in _PreviewWindow change the owner's view_, a transform from board
 * to window coordinates, and at their end _commitFrame turns the visible part into a crop that is
 * stored through the frame action. In the other direction, a resize or the fit button works out
 * view_ from the stored crop or the whole content. The header buttons mirror the frame's hidden
 * flag and whether the board may be opened.
 */
#include "widgets/inspector/FramedPreview.h"

#include <QGestureEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/board/FramedPreviewGeometry.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardSurface.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

namespace {

struct FramedPreviewLook {
  static constexpr double kWindowRadius = 12;
  static constexpr double kFrameLineWidth = 2;
  static constexpr double kHiddenOpacity = 0.4;
  static constexpr double kDisabledOpacity = 0.3;
  static constexpr double kButtonRadius = 6;
  static constexpr double kActiveFillAlpha = 0.14;
  static constexpr int kHeaderPx = 11;
  static constexpr int kCaptionPx = 11;
  static constexpr int kSpacing = 6;
  // Zoom factor per wheel unit, raised to the scroll amount: a usual notch of 120 units gives
  // 1.0015^120, about 1.2, and -120 undoes it.
  static constexpr double kWheelBase = 1.0015;
  // A wheel has no release event, so a zoom counts as finished after this long without another
  // wheel step.
  static constexpr int kWheelCommitMs = 300;
  // The longest side of the cached picture of the whole board, in device pixels.
  static constexpr double kCachedBoardPx = 4096;
};
using FPL = FramedPreviewLook;

QFont framedPreviewFont(int px, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(px);
  font.setWeight(weight);
  return font;
}

double framedViewScale(const QTransform& view) {
  // The lengths of the transformed x and y unit vectors, of which the larger wins. Panning doesn't
  // enter into it: a view scaled by 2 and moved anywhere gives 2.
  return std::max(std::hypot(view.m11(), view.m12()), std::hypot(view.m21(), view.m22()));
}

void setLabelInk(QLabel* label, QRgb color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
  label->setPalette(palette);
}

}  // namespace

// The pan-and-zoom window: draws the board through the preview's view and turns drags, the
// wheel and pinches into new views, committing each gesture as it ends.
class _PreviewWindow final : public QWidget {
 public:
  explicit _PreviewWindow(FramedPreview& owner) : QWidget(&owner), owner_(owner) {
    setMinimumWidth(1);
    setCursor(Qt::OpenHandCursor);
    grabGesture(Qt::PinchGesture);
    // Single shot and restarted by each wheel step, so a run of steps is stored as one frame and
    // not as many.
    wheelCommit_.setSingleShot(true);
    wheelCommit_.setInterval(FPL::kWheelCommitMs);
    connect(&wheelCommit_, &QTimer::timeout, this, [this] { commitIfMoved(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = owner_.container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, FPL::kWindowRadius, FPL::kWindowRadius);
    painter.fillPath(outline, QColor::fromRgba(colors.surface));
    if (owner_.surface_) {
      // The clip is set while the painter is still in window coordinates, before the view is
      // applied. Restoring afterwards keeps the clip, the dimming and the board's transform away
      // from the frame line.
      painter.save();
      painter.setClipPath(outline);
      if (owner_.frame_.hidden) painter.setOpacity(FPL::kHiddenOpacity);
      paintBoard(painter);
      painter.restore();
    }
    painter.setPen(QPen(QColor::fromRgba(colors.accent), FPL::kFrameLineWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the path, so an inset of 1 keeps the whole line inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), FPL::kWindowRadius,
                            FPL::kWindowRadius);
  }

  void resizeEvent(QResizeEvent*) override { owner_.windowResized(QSizeF(size())); }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragFrom_) return;
    const QPointF delta = event->position() - *dragFrom_;
    // A press without movement never sets moved_, so a plain click stores nothing on release.
    if (delta.isNull()) return;
    // The start point moves along with the pointer, so each event adds only the step since the
    // last one.
    dragFrom_ = event->position();
    moved_ = true;
    // The translation is multiplied on the right, which applies it after the view: the board
    // follows the pointer by the same number of window pixels at any zoom.
    owner_.setView(owner_.view_ * QTransform::fromTranslate(delta.x(), delta.y()));
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !dragFrom_) return;
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
    commitIfMoved();
  }

  void wheelEvent(QWheelEvent* event) override {
    // Devices that report no vertical angle fall back to the pixel distance; purely horizontal
    // scrolling gives 0 and doesn't zoom.
    const double steps = event->angleDelta().y() != 0 ? event->angleDelta().y()
                                                      : event->pixelDelta().y();
    if (steps == 0) return;
    zoomAround(event->position(), std::pow(FPL::kWheelBase, steps));
    wheelCommit_.start();
    event->accept();
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::NativeGesture) {
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (gesture->gestureType() == Qt::ZoomNativeGesture) {
        // The gesture's value is the change since the last event: 0.1 enlarges by a tenth, -0.1
        // shrinks by a tenth.
        zoomAround(gesture->position(), 1 + gesture->value());
      } else if (gesture->gestureType() == Qt::EndNativeGesture) {
        commitIfMoved();
      }
      return true;
    }
    if (event->type() == QEvent::Gesture) {
      auto* gestures = static_cast<QGestureEvent*>(event);
      if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
        // The pinch reports its centre in global coordinates, while zoomAround expects a point in
        // this window.
        const QPointF centre = mapFromGlobal(pinch->centerPoint().toPoint());
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
          // scaleFactor is the step since the previous update, not the total of the pinch, so it
          // can be multiplied onto the present view each time.
          zoomAround(centre, pinch->scaleFactor());
        }
        if (pinch->state() == Qt::GestureFinished) commitIfMoved();
      }
      return true;
    }
    return QWidget::event(event);
  }

 public:
  // A new board or new colours: the cached drawing is made again at the next frame.
  void dropCache() { cache_ = QPixmap(); }

 private:
  // Panning redraws one picture of the whole board made at the present zoom; zoomed in too far
  // for such a picture, only the visible cards are drawn, straight from the board.
  void paintBoard(QPainter& painter) {
    BoardSurface& surface = *owner_.surface_;
    const QTransform view = owner_.view_;
    // Device pixels per board unit. On a display with ratio 2 and a view scale of 1 this is 2, so
    // a board 2000 wide needs 4000 pixels and is cached; at a view scale of 1.1 it would need 4400
    // and is drawn directly.
    const double needed = framedViewScale(view) * devicePixelRatioF();
    const double largest = std::max(surface.width(), surface.height());
    if (needed > 0 && largest > 0 && needed * largest <= FPL::kCachedBoardPx) {
      // An exact comparison is enough, because a translation leaves the scale part of the view
      // untouched: panning reuses the picture and a zoom makes a new one.
      if (cache_.isNull() || cacheScale_ != needed) {
        cacheScale_ = needed;
        // Never smaller than one pixel each way, since a thin board at a small scale could round
        // to a zero side, and a null pixmap can't be painted on.
        cache_ = QPixmap((QSizeF(surface.size()) * needed).toSize().expandedTo(QSize(1, 1)));
        cache_.fill(Qt::transparent);
        QPainter board(&cache_);
        board.setRenderHint(QPainter::Antialiasing);
        board.scale(needed, needed);
        // DrawChildren alone leaves out the board's own window background, so the surface colour
        // painted earlier shows between the cards.
        surface.render(&board, QPoint(), QRegion(), QWidget::DrawChildren);
      }
      painter.setTransform(view, true);
      // The picture is already enlarged by needed, so it's first shrunk to board units and then
      // placed by the view. Its pixels then land one to one on the screen's.
      painter.scale(1 / needed, 1 / needed);
      painter.drawPixmap(QPointF(0, 0), cache_);
      return;
    }
    // The window mapped back into board units, rounded outwards so that partly visible edges are
    // kept, and cut to the board. With a scale of 2 and an offset of (-600, -400), a 400 by 300
    // window shows the 200 by 150 area starting at (300, 200).
    const QRect shown = view.inverted().mapRect(QRectF(rect())).toAlignedRect() & surface.rect();
    if (shown.isEmpty()) return;
    painter.setTransform(view, true);
    // render places the region's top-left corner at the given offset, so passing that same corner
    // keeps the cards at their own board positions.
    surface.render(&painter, shown.topLeft(), QRegion(shown), QWidget::DrawChildren);
  }

  // A tap, or a gesture that moved nothing, leaves the stored frame (or its absence) alone.
  void commitIfMoved() {
    if (!moved_) return;
    // Cleared before the commit, so a wheel timer that fires after a drag has already been stored
    // finds nothing left to do.
    moved_ = false;
    owner_._commitFrame();
  }

  void zoomAround(QPointF at, double factor) {
    const double scale = framedViewScale(owner_.view_);
    // A broken gesture value or a degenerate view would ruin the transform for good, as each view
    // is built from the one before.
    if (!std::isfinite(factor) || factor <= 0 || scale <= 0) return;
    const double next =
        std::clamp(scale * factor, FramedPreviewScale::kMin, FramedPreviewScale::kMax);
    // The factor that is left after clamping. At a limit it's 1, and the call returns without
    // marking a move, so scrolling on against the limit stores nothing.
    const double applied = next / scale;
    if (applied == 1) return;
    moved_ = true;
    // Moves the point to the origin, scales, and moves it back, so whatever lies under the pointer
    // stays there. With the pointer at x 100 and a factor of 2, a card at 150 goes to 50, 100 and
    // then 200.
    owner_.setView(owner_.view_ * QTransform::fromTranslate(-at.x(), -at.y()) *
                   QTransform::fromScale(applied, applied) *
                   QTransform::fromTranslate(at.x(), at.y()));
  }

  FramedPreview& owner_;
  std::optional<QPointF> dragFrom_;
  bool moved_ = false;
  QTimer wheelCommit_;
  QPixmap cache_;
  double cacheScale_ = 0;
};

_PreviewBtn::_PreviewBtn(Container& container, QString icon, std::function<void()> onTap,
                         QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      icon_(std::move(icon)),
      onTap_(std::move(onTap)) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  Tooltips::setWait(this, kTooltipWaitMs);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!enabled_ || !onTap_) return;
    // A local copy keeps the callable alive while it runs, even if the tap leads to this button
    // being destroyed.
    const std::function<void()> tap = onTap_;
    // Qt doesn't support exceptions that leave a slot, so a failing action is reported here and
    // goes no further. The handler touches no member, as the button may be gone.
    try {
      tap();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("board preview action failed"),
                      QString::fromUtf8(error.what()));
    }
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void _PreviewBtn::setTooltip(const QString& text) { setToolTip(text); }

void _PreviewBtn::setActive(bool active) {
  active_ = active;
  update();
}

void _PreviewBtn::setTapEnabled(bool enabled) {
  // Stays enabled for the toolkit so that the tooltip still shows; taps are ignored by the flag.
  enabled_ = enabled;
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void _PreviewBtn::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor ink = QColor::fromRgba(active_ ? colors.accent2 : colors.textSecondary);
  if (active_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(colors.accent2, FPL::kActiveFillAlpha));
    painter.drawRoundedRect(QRectF(rect()), FPL::kButtonRadius, FPL::kButtonRadius);
  }
  // Multiplies the ink's own alpha, so a colour that is already translucent gets fainter still.
  if (!enabled_) ink.setAlphaF(ink.alphaF() * FPL::kDisabledOpacity);
  drawIconGlyph(painter, icon_, QPointF((width() - kIconPx) / 2.0, (height() - kIconPx) / 2.0),
                kIconPx, ink);
}

FramedPreview::FramedPreview(Container& container, std::vector<BoardItem> items,
                             std::vector<BoardConnection> connections, QRectF content,
                             ContentFrame frame, Actions actions, bool openable, QString label,
                             int windowHeight, QWidget* parent)
    : QWidget(parent),
      container_(container),
      content_(content),
      frame_(std::move(frame)),
      actions_(std::move(actions)),
      openable_(openable) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(FPL::kSpacing);
  auto* header = new QHBoxLayout();
  header->setSpacing(FPL::kSpacing);
  auto* title = new QLabel(label.toUpper(), this);
  title->setTextFormat(Qt::PlainText);
  title->setFont(framedPreviewFont(FPL::kHeaderPx, QFont::Bold));
  badge_ = new QLabel(QStringLiteral("NOT IN PDF"), this);
  badge_->setTextFormat(Qt::PlainText);
  badge_->setFont(framedPreviewFont(FPL::kHeaderPx, QFont::Bold));
  pdfButton_ = new _PreviewBtn(container_, QStringLiteral("visibility_off"), [this] {
    storeFrame(frame_.copyWith({.hidden = !frame_.hidden}));
  }, this);
  fitButton_ = new _PreviewBtn(container_, QStringLiteral("fit_screen"), [this] { _fitAll(); },
                               this);
  fitButton_->setTooltip(QStringLiteral("Frame all of it"));
  openButton_ = new _PreviewBtn(container_, QStringLiteral("open_in_full"), [this] {
    if (openable_ && actions_.open) actions_.open();
  }, this);
  doneButton_ = new _PreviewBtn(container_, QStringLiteral("close_fullscreen"), [this] {
    if (actions_.done) actions_.done();
  }, this);
  doneButton_->setTooltip(QStringLiteral("Done"));
  header->addWidget(title);
  header->addWidget(badge_);
  header->addStretch(1);
  for (_PreviewBtn* button : {pdfButton_, fitButton_, openButton_, doneButton_}) {
    // addWidget puts the buttons in the row from left to right, in the order of the list.
    header->addWidget(button);
  }
  column->addLayout(header);
  // The window has to exist before the recolouring and setBoard below, since both drop its cache.
  window_ = new _PreviewWindow(*this);
  window_->setFixedHeight(windowHeight);
  column->addWidget(window_);
  auto* caption = new QLabel(
      QStringLiteral("Drag to move, pinch or scroll to zoom — whatever is framed is what the PDF "
                     "gets"),
      this);
  caption->setTextFormat(Qt::PlainText);
  caption->setWordWrap(true);
  caption->setFont(framedPreviewFont(FPL::kCaptionPx, QFont::Normal));
  column->addWidget(caption);
  // Both the labels and the cached board picture hold the old colours, so a theme change has to
  // refresh the two together.
  const auto recolour = [this, title, caption](const auto&) {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    setLabelInk(title, colors.textSecondary);
    setLabelInk(badge_, colors.accent2);
    setLabelInk(caption, colors.textMuted);
    window_->dropCache();
    window_->update();
  };
  container_.listen(themeColorsProvider, this, recolour);
  // Sets the first colours; the argument is ignored, so any value will do.
  recolour(0);
  setBoard(std::move(items), std::move(connections), content);
  refreshHeader();
}

// Defined here because destroying surface_ needs the complete BoardSurface type.
FramedPreview::~FramedPreview() = default;

QWidget* FramedPreview::viewer() const { return window_; }

// isHidden reads the badge's own flag, so the answer holds even before the preview itself is on
// screen; isVisible would be false then.
bool FramedPreview::showsNotInPdf() const { return !badge_->isHidden(); }

void FramedPreview::setBoard(std::vector<BoardItem> items,
                             std::vector<BoardConnection> connections, QRectF content) {
  content_ = content;
  // The old surface is replaced as a whole. It has no place in a layout and serves only as the
  // source that paintBoard renders from.
  surface_ = std::make_unique<BoardSurface>(container_, std::move(items), std::move(connections),
                                            content_);
  window_->dropCache();
  window_->update();
}

// Updates the header and the dimming but leaves view_ alone, so storing a frame at the end of a
// gesture doesn't shift the picture the user has just placed.
void FramedPreview::setFrame(const ContentFrame& frame) {
  frame_ = frame;
  refreshHeader();
  window_->update();
}

void FramedPreview::setOpenable(bool openable) {
  openable_ = openable;
  refreshHeader();
}

void FramedPreview::refreshHeader() {
  badge_->setVisible(frame_.hidden);
  pdfButton_->setActive(frame_.hidden);
  pdfButton_->setTooltip(frame_.hidden ? QStringLiteral("Hidden from the PDF — show it again")
                                       : QStringLiteral("Keep it here, leave it out of the PDF"));
  openButton_->setTapEnabled(openable_);
  openButton_->setTooltip(openable_
                              ? QStringLiteral("Open full screen to work on it")
                              : QStringLiteral("Locked while this task runs — tap Edit on the "
                                               "toolbar"));
}

void FramedPreview::setView(const QTransform& view) {
  view_ = view;
  window_->update();
}

void FramedPreview::windowResized(QSizeF size) {
  // windowSize_ is empty until the first resize, so that one always gets through; a repeated size
  // doesn't reset the view.
  if (windowSize_ == size) return;
  windowSize_ = size;
  // Runs on the next turn of the event loop, outside the resize event, and is dropped if the
  // preview is destroyed first.
  QTimer::singleShot(0, this, [this] { _applyFrame(); });
}

void FramedPreview::fitTo(std::optional<QRectF> target) {
  // Before the first resize there's no window to fit into. The present view also stays when
  // framedTransform gives no result.
  if (!windowSize_ || !target) return;
  if (const std::optional<QTransform> fitted =
          framedTransform(*windowSize_, *target, content_.topLeft())) {
    setView(*fitted);
  }
}

void FramedPreview::_applyFrame() {
  // Without a stored crop the whole content is framed, so every change of size fits the full board
  // again.
  fitTo(frame_.crop ? std::optional(frame_.crop->toRectF()) : std::optional(content_));
}

std::optional<QRectF> FramedPreview::_visibleRect() const {
  if (!windowSize_) return std::nullopt;
  return framedVisibleRect(view_, *windowSize_, content_.topLeft());
}

void FramedPreview::_commitFrame() {
  const std::optional<QRectF> visible = _visibleRect();
  // No known window size means no visible part, and the stored frame is kept.
  if (!visible) return;
  // Starts from the present frame so that only the crop changes and the hidden flag survives.
  ContentFrame next = frame_;
  next.crop = CropRect{visible->left(), visible->top(), visible->right(), visible->bottom()};
  storeFrame(next);
}

void FramedPreview::storeFrame(const ContentFrame& frame) {
  // Shown at once; the stored frame comes back through the task's stream with the same value.
  setFrame(frame);
  if (actions_.frame) actions_.frame(frame);
}

void FramedPreview::_fitAll() {
  // Clears the crop instead of storing one as large as the content, so a board that grows later is
  // still framed whole on the next fit.
  storeFrame(frame_.copyWith({.clearCrop = true}));
  // fitTo changes the view without setting moved_, so this fit doesn't itself lead to a new crop
  // being stored.
  QTimer::singleShot(0, this, [this] { fitTo(content_); });
}

}  // namespace nolvex
