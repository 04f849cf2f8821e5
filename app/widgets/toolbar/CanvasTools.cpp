/*
 * Shows the drawing controls of a canvas from a CanvasToolbarController, which carries both the
 * state to display and the callbacks to run. setHandle takes a new one, starts any fade it calls
 * for and builds all the controls afresh. The row fades to 0 when the handle is idle and to 1 when
 * it is not, stepped by frame. Pointer movement over the row or its children is reported back
 * through resetIdleTimer, and an event filter on the children holds back presses while the handle
 * is idle.
 */
#include "widgets/toolbar/CanvasTools.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <chrono>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/InkColor.h"
#include "widgets/toolbar/InkSize.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

struct CanvasToolEntry {
  const char* tooltip;
  CanvasTool tool;
  const char* glyph;
};

// The order here is the order of the buttons in the row.
constexpr CanvasToolEntry kCanvasDrawingTools[] = {
    {"Draw", CanvasTool::pen, "gesture"},
    {"Line", CanvasTool::line, "horizontal_rule"},
    {"Arrow", CanvasTool::arrow, "arrow_right_alt"},
    {"Box", CanvasTool::rect, "crop_square"},
    {"Circle", CanvasTool::ellipse, "radio_button_unchecked"},
};

// Releases and double clicks count too, so a child gets no part of a click while presses are held
// back.
bool isPointerPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick;
}

}  // namespace

CanvasTools::CanvasTools(Container& container, CanvasToolbarController handle, QWidget* parent)
    : QWidget(parent),
      container_(container),
      handle_(std::move(handle)),
      effect_(new QGraphicsOpacityEffect(this)),
      ticker_(container.read(frameTickerProvider)),
      fade_(handle_.idle ? 0.0 : 1.0),
      frames_(ticker_->subscribe([this](const FrameTick&) { frame(); }, {}, this)) {
  setObjectName(QStringLiteral("CanvasTools"));
  // Without tracking, moves would arrive only while a button is held down, and hovering would not
  // count as activity.
  setMouseTracking(true);
  effect_->setOpacity(fade_.target());
  setGraphicsEffect(effect_);
  line_ = new QHBoxLayout(this);
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setSpacing(0);
  build();
}

void CanvasTools::setHandle(CanvasToolbarController handle) {
  handle_ = std::move(handle);
  fadeTo(handle_.idle ? 0.0 : 1.0);
  build();
}

double CanvasTools::opacity() const {
  return effect_->opacity();
}

void CanvasTools::fadeTo(double target) {
  // A handle that leaves the idle state as it was does not restart a fade already under way.
  if (target == fade_.target()) return;
  const bool motion = container_.read(motionEnabledProvider);
  const FrameTime span = std::chrono::milliseconds(ToolbarStyle::kIdleFadeMs);
  fade_.retarget(target, ticker_->now(), motionSpan(motion, span), QEasingCurve::InOutQuad);
  if (motion) {
    frames_.start();
  } else {
    // With motion off no frames are requested, so the end value has to be set here directly.
    fade_.jumpTo(target);
    effect_->setOpacity(target);
  }
}

void CanvasTools::frame() {
  const FrameTime now = ticker_->now();
  // The value is set before the check for the end, so the last frame still brings the opacity to
  // its target.
  effect_->setOpacity(fade_.valueAt(now));
  if (!fade_.movingAt(now)) frames_.stop();
}

void CanvasTools::pointerActivity() {
  if (handle_.resetIdleTimer) handle_.resetIdleTimer();
}

// One movement can come here several times: through the filter on a child, on that child's parents
// as the event travels up, and in the row's own handler. These share a timestamp, so only the
// first resets the timer. The event must be an input event, as the cast is unchecked.
void CanvasTools::pointerMoved(const QEvent* event) {
  const quint64 stamp = static_cast<const QInputEvent*>(event)->timestamp();
  if (stamp == lastMoveStamp_) return;
  lastMoveStamp_ = stamp;
  pointerActivity();
}

void CanvasTools::enterEvent(QEnterEvent* event) {
  pointerActivity();
  QWidget::enterEvent(event);
}

void CanvasTools::mouseMoveEvent(QMouseEvent* event) {
  pointerMoved(event);
  QWidget::mouseMoveEvent(event);
}

bool CanvasTools::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Entering the row is told by the row itself; hover events echo the movements.
  if (type == QEvent::MouseMove) {
    // The move is only observed and still goes on to the child.
    pointerMoved(event);
  } else if (isPointerPress(type) && handle_.idle) {
    // Faded out: a press reaches nothing.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Covers the widgets that exist under root at the time of the call, at every depth. Those added
// later are neither tracked nor filtered, so build calls this last, once the content is filled.
void CanvasTools::watchChildren(QWidget* root) {
  root->setMouseTracking(true);
  root->installEventFilter(this);
  for (QWidget* child : root->findChildren<QWidget*>()) {
    child->setMouseTracking(true);
    child->installEventFilter(this);
  }
}

void CanvasTools::pickBackground() {
  // The callback is copied, so the answer does not depend on handle_, which setHandle may replace
  // while the sheet is open.
  std::function<void(std::optional<QRgb>)> setBackground = handle_.setBackground;
  showBoardColourSheet(container_, this, handle_.background, QStringLiteral("Canvas background"),
                       [setBackground](std::optional<QRgb> answer) {
                         // No answer leaves the background as it is. The explicit choice of no
                         // colour differs from that: it is passed on as an empty value.
                         if (!answer || !setBackground) return;
                         if (*answer == kNoColour) {
                           setBackground(std::nullopt);
                         } else {
                           setBackground(*answer);
                         }
                       });
}

void CanvasTools::build() {
  if (content_) {
    // The old controls may be running the tap that led here: they leave now and go afterwards.
    line_->removeWidget(content_);
    retireWidget(content_);
  }
  content_ = new QWidget(this);
  auto* line = new QHBoxLayout(content_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  Container& c = container_;
  // Callbacks read through this reference are copied into the buttons, which therefore keep their
  // own when handle_ is replaced.
  const CanvasToolbarController& h = handle_;
  auto divide = [&] { line->addWidget(new ToolbarDivider(c)); };
  auto add = [&](ToolIconOptions options) { line->addWidget(new ToolIcon(c, std::move(options))); };

  add({.icon = QStringLiteral("near_me"),
       .tooltip = QStringLiteral("Select"),
       .onTap = h.toggleSelect,
       .active = h.selecting});
  divide();
  add({.icon = QStringLiteral("crop_portrait"),
       .tooltip = QStringLiteral("Page"),
       .onTap = h.addArtboard});
  // Turning, dropping and counting pages appear only once there is at least one.
  if (h.artboards > 0) {
    add({.icon = QStringLiteral("screen_rotation"),
         .tooltip = QStringLiteral("Turn"),
         .onTap = h.rotateLastArtboard});
    add({.icon = QStringLiteral("layers_clear"),
         .tooltip = QStringLiteral("Drop Page"),
         .onTap = h.removeLastArtboard});
    auto* count = new QLabel(QString::number(h.artboards));
    count->setObjectName(QStringLiteral("CanvasArtboardCount"));
    count->setTextFormat(Qt::PlainText);
    count->setContentsMargins(ToolbarStyle::kMultiCountPadX, 0, ToolbarStyle::kMultiCountPadX, 0);
    QFont f = count->font();
    f.setPixelSize(ToolbarStyle::kArtboardCountPx);
    count->setFont(f);
    QPalette p = count->palette();
    // The colour is read once, at build time, and set on this label alone.
    p.setColor(QPalette::WindowText,
               QColor::fromRgba(c.read(themeColorsProvider).state().textSecondary));
    count->setPalette(p);
    line->addWidget(count);
  }
  divide();
  for (const CanvasToolEntry& entry : kCanvasDrawingTools) {
    // Copied for each entry, so the tap holds its own tool. The tap tests the callback itself,
    // because the wrapping lambda is never empty even when setTool is.
    const CanvasTool tool = entry.tool;
    add({.icon = QString::fromUtf8(entry.glyph),
         .tooltip = QString::fromUtf8(entry.tooltip),
         .onTap =
             [set = h.setTool, tool] {
               if (set) set(tool);
             },
         .active = h.tool == tool && !h.erasing});
  }
  add({.icon = QStringLiteral("auto_fix_normal"),
       .tooltip = QStringLiteral("Erase"),
       .onTap = h.toggleErase,
       .active = h.erasing});
  // The fill switch belongs to the two closed shapes. It looks at the chosen tool alone, so it
  // stays in the row while erasing.
  if (h.tool == CanvasTool::rect || h.tool == CanvasTool::ellipse) {
    add({.icon = h.filled ? QStringLiteral("square") : QStringLiteral("check_box_outline_blank"),
         .tooltip = h.filled ? QStringLiteral("Filled") : QStringLiteral("Outline"),
         .onTap = h.toggleFilled,
         .active = h.filled});
  }
  add({.icon = QStringLiteral("colorize"),
       .tooltip = h.sampling ? QStringLiteral("Click a stroke to pick up its colour")
                             : QString::fromUtf8("Eyedropper — pick up a stroke's colour"),
       .onTap = h.toggleSampleColor,
       .active = h.sampling});
  divide();
  add({.icon = QStringLiteral("title"), .tooltip = QStringLiteral("Text"), .onTap = h.addText});
  add({.icon = QStringLiteral("add_photo_alternate"),
       .tooltip = QStringLiteral("Image"),
       .onTap = h.addImages});
  add({.icon = QStringLiteral("videocam"),
       .tooltip = QStringLiteral("Video"),
       .onTap = h.addVideo});
  add({.icon = QStringLiteral("graphic_eq"),
       .tooltip = QStringLiteral("Audio"),
       .onTap = h.addAudio});
  // The tooltip names what a tap switches to.
  add({.icon = QStringLiteral("reorder"),
       .tooltip = h.ruled ? QStringLiteral("Plain") : QStringLiteral("Ruled"),
       .onTap = h.togglePaper,
       .active = h.ruled});
  divide();
  line->addWidget(new InkColorButton(c, h));
  add({.icon = QStringLiteral("format_paint"),
       .tooltip = QStringLiteral("Canvas background"),
       .onTap = [this] { pickBackground(); }});
  divide();
  line->addWidget(new InkSizeStepper(c, h.strokeWidth, h.setStrokeWidth));
  divide();
  // When there is nothing to undo the button gets an empty tap, as does Clear below when there is
  // nothing to clear. The button keeps its place either way.
  add({.icon = QStringLiteral("undo"),
       .tooltip = QStringLiteral("Undo"),
       .onTap = h.canUndo ? h.undoStroke : std::function<void()>()});
  add({.icon = QStringLiteral("close"),
       .tooltip = QStringLiteral("Clear"),
       .onTap = h.canClear ? h.clearAll : std::function<void()>()});
  divide();
  add({.icon = QStringLiteral("fullscreen_exit"),
       .tooltip = QStringLiteral("Done"),
       .onTap = h.done});
  line_->addWidget(content_);
  watchChildren(content_);
  // The number of controls varies with the pages and the tool, so the row is sized anew after each
  // build.
  adjustSize();
}

}  // namespace nolvex
