/*
 * Turns pointer movement anywhere in the application into a single tooltip bubble. Moves reach
 * eventFilter, which starts the single-shot timer wake_; when it fires, wake sends its own ToolTip
 * event to the widget, and that event passes through the same eventFilter again. A widget with a
 * tooltip text is answered there, while another may answer from its own handler through
 * Tooltips::showText; both ways end in show. key_ is what the pointer is over, owner_ what the
 * bubble belongs to, and suppressed_ what stays silent after a press.
 */
#include "widgets/common/TooltipFilter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QWidget>

#include "theme/TooltipLook.h"
#include "widgets/common/TooltipBubble.h"

namespace nolvex {
namespace {

constexpr const char* kWaitProperty = "nolvexTooltipWaitMs";
// After a bubble went away, the next control's tooltip follows quickly for this long.
constexpr qint64 kFollowWindowMs = 1500;

// Returned by reference so that the constructor and destructor can replace the pointer as well as
// read it.
TooltipFilter*& currentFilter() {
  static TooltipFilter* filter = nullptr;
  return filter;
}

// The nearest widget, from this one up to its window, that has a tooltip text of its own.
QWidget* tipHolder(QWidget* widget) {
  // The climb ends at the window, so a dialog or popup does not take over the tooltip text of the
  // widget it belongs to.
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (!w->toolTip().isEmpty()) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

QWidget* keyOf(QWidget* widget) {
  QWidget* holder = tipHolder(widget);
  return holder ? holder : widget;
}

// A null on either side gives false, so guarded pointers whose widget is gone can be passed as
// they are. isAncestorOf stays inside one window: a widget in a child dialog is not within the
// dialog's parent.
bool within(const QWidget* inner, const QWidget* outer) {
  return inner && outer && (inner == outer || outer->isAncestorOf(inner));
}

}  // namespace

// previous_ takes the filter that served until now before the body puts this one in its place; the
// destructor hands the role back.
TooltipFilter::TooltipFilter(Container& container, QObject* parent)
    : QObject(parent), container_(container), previous_(currentFilter()) {
  wake_.setSingleShot(true);
  connect(&wake_, &QTimer::timeout, this, &TooltipFilter::wake);
  currentFilter() = this;
  qApp->installEventFilter(this);
}

// The bubble is made without a parent, so it is deleted here. bubble_ and previous_ are guarded
// pointers and may already be null.
TooltipFilter::~TooltipFilter() {
  if (currentFilter() == this) currentFilter() = previous_;
  delete bubble_;
}

QWidget* TooltipFilter::shownFor() const { return owner_; }

// pending_ keeps its widget after the timer has fired, so the running timer decides whether
// something is still waited for.
QWidget* TooltipFilter::pendingFor() const { return wake_.isActive() ? pending_.data() : nullptr; }

TooltipFilter* TooltipFilter::current() {
  return currentFilter();
}

const TooltipBubble* TooltipFilter::bubble() const {
  return bubble_;
}

bool TooltipFilter::isShowing() const {
  return bubble_ && bubble_->isVisible();
}

QString TooltipFilter::shownText() const {
  return isShowing() ? bubble_->text() : QString();
}

bool TooltipFilter::eventFilter(QObject* watched, QEvent* event) {
  if (currentFilter() != this) return false;
  switch (event->type()) {
    case QEvent::ToolTip:
      if (!watched->isWidgetType()) return false;
      // The toolkit's own tooltip comes after its own wait and in its own look: this filter
      // answers in their place.
      if (!dispatching_) return true;
      // True ends the delivery once the bubble has been shown for the widget's own text; false
      // lets the widget's handler run, which may call showText.
      return answer(static_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event)->globalPos());
    case QEvent::MouseMove:
      if (watched->isWidgetType()) {
        pointerMoved(static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
      }
      return false;
    case QEvent::Leave:
      if (watched->isWidgetType()) pointerLeft(static_cast<QWidget*>(watched));
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      interrupted();
      return false;
    case QEvent::WindowDeactivate:
      if (watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (within(pending_, window) || within(owner_, window)) cancel();
      }
      return false;
    case QEvent::ApplicationDeactivate:
      cancel();
      return false;
    case QEvent::Hide:
      // Hiding a parent counts too. A running wait is left alone, because wake checks by itself
      // that its target is visible.
      if (watched->isWidgetType() && within(owner_, static_cast<QWidget*>(watched))) hideBubble();
      return false;
    case QEvent::ToolTipChange:
      // Only a fixed text follows the property: a text given through showText need not match the
      // owner's toolTip().
      if (watched == owner_ && ownerHasFixedText_ && isShowing()) {
        const QString text = owner_->toolTip();
        if (text.isEmpty()) {
          hideBubble();
        } else {
          bubble_->showText(text, shownAt_);
        }
      }
      return false;
    default:
      return false;
  }
}

void TooltipFilter::pointerMoved(QWidget* widget, const QMouseEvent& event) {
  // Buttons held: a drag, which shows no tooltips.
  if (event.buttons() != Qt::NoButton) return;
  // A move reaches the widget under the pointer and then each of its parents: only the first
  // delivery counts.
  const QPoint global = event.globalPosition().toPoint();
  if (event.timestamp() == lastMoveStamp_ && global == lastMovePos_) return;
  lastMoveStamp_ = event.timestamp();
  lastMovePos_ = global;
  globalPos_ = global;

  QWidget* key = keyOf(widget);
  // After a press, moves over the same control stay silent; reaching another one lifts the
  // suppression and goes on as usual.
  if (suppressed_) {
    if (key == suppressed_) return;
    suppressed_ = nullptr;
  }
  if (isShowing()) {
    if (ownerHasFixedText_ && key == owner_) return;
    if (!ownerHasFixedText_ && within(widget, owner_)) {
      // The text follows the point: ask again once the pointer pauses.
      arm(widget, TooltipLook::kSwitchWaitMs);
      return;
    }
    hideBubble();
    arm(widget, TooltipLook::kSwitchWaitMs);
    return;
  }
  // A running wait is not restarted by movement, so it counts from entering the control, not from
  // resting on it. Once it has fired, a control with a tooltip text is not asked again, but one
  // without is, since its answer may change with the point.
  if (key == key_ && (wake_.isActive() || (fired_ && tipHolder(widget)))) return;
  // If the last bubble went away 1000 ms ago, the short switch wait applies; from 1500 ms on, the
  // widget's own wait or the default does.
  arm(widget, followsQuickly() ? TooltipLook::kSwitchWaitMs : waitFor(widget));
}

void TooltipFilter::pointerLeft(QWidget* widget) {
  if (within(suppressed_, widget)) suppressed_ = nullptr;
  // Leaving a child for the parent whose tooltip shows changes nothing.
  if (!within(key_, widget) && !within(owner_, widget)) return;
  cancel();
}

// Clearing key_ matters as much as stopping the timer: the next move then finds a different key
// and starts a new wait, even over the same widget.
void TooltipFilter::cancel() {
  wake_.stop();
  pending_ = nullptr;
  key_ = nullptr;
  hideBubble();
}

void TooltipFilter::interrupted() {
  if (!wake_.isActive() && !isShowing()) return;
  wake_.stop();
  // key_ still names the control here, whereas owner_ is cleared by hideBubble and would be null
  // during a wait.
  suppressed_ = key_;
  // hideBubble starts the sinceHidden_ clock, so it has to run before the clock is invalidated.
  hideBubble();
  // A press ends the quick following of tooltips.
  sinceHidden_.invalidate();
}

// Starting a running timer restarts it, so there is at most one wait. The question later goes to
// the exact target, while key_ holds the widget whose text counts.
void TooltipFilter::arm(QWidget* target, int milliseconds) {
  pending_ = target;
  key_ = keyOf(target);
  fired_ = false;
  wake_.start(milliseconds);
}

void TooltipFilter::wake() {
  fired_ = true;
  QWidget* target = pending_;
  // The target may have been destroyed or hidden during the wait; the guarded pointer is then
  // null.
  if (!target || !target->isVisible()) {
    hideBubble();
    return;
  }
  // sendEvent returns after the event has been handled, so the flag covers exactly this delivery.
  // answered_ is set on the way by show, showText or hideText; if it stays false, a bubble left
  // from an earlier point is hidden.
  dispatching_ = true;
  answered_ = false;
  QHelpEvent help(QEvent::ToolTip, target->mapFromGlobal(globalPos_), globalPos_);
  QCoreApplication::sendEvent(target, &help);
  dispatching_ = false;
  if (!answered_) hideBubble();
}

// A widget asked for its tooltip: one with a text of its own gets the bubble here; any other
// answers itself (through showText) or passes the question to its parent.
bool TooltipFilter::answer(QWidget* widget, const QPoint& globalPos) {
  const QString text = widget->toolTip();
  if (text.isEmpty()) return false;
  show(widget, globalPos, text, true);
  return true;
}

void TooltipFilter::showText(QWidget* owner, const QPoint& globalPos, const QString& text) {
  answered_ = true;
  if (!owner || text.isEmpty()) {
    hideBubble();
    return;
  }
  show(owner, globalPos, text, false);
}

void TooltipFilter::hideText() {
  answered_ = true;
  hideBubble();
}

void TooltipFilter::show(QWidget* owner, const QPoint& globalPos, const QString& text,
                         bool fixedText) {
  answered_ = true;
  // The same text for the same owner leaves the bubble where it is, even if the pointer has moved
  // on.
  if (isShowing() && owner_ == owner && bubble_->text() == text) return;
  if (!bubble_) bubble_ = new TooltipBubble(container_);
  owner_ = owner;
  ownerHasFixedText_ = fixedText;
  shownAt_ = globalPos;
  bubble_->showText(text, globalPos);
}

void TooltipFilter::hideBubble() {
  // The clock starts only when a visible bubble goes away; otherwise needless calls would keep
  // prolonging the quick following.
  if (isShowing()) {
    bubble_->hide();
    sinceHidden_.start();
  }
  owner_ = nullptr;
}

// Each widget's own wait is looked at before its text ends the climb. With a wait of 1000 set on a
// panel, a child without a text gets 1000, but a child with a text and no wait of its own gets
// kWaitMs.
int TooltipFilter::waitFor(const QWidget* target) const {
  for (const QWidget* w = target; w; w = w->parentWidget()) {
    if (auto wait = Tooltips::waitOf(w)) return *wait;
    if (!w->toolTip().isEmpty() || w->isWindow()) break;
  }
  return TooltipLook::kWaitMs;
}

bool TooltipFilter::followsQuickly() const {
  return sinceHidden_.isValid() && sinceHidden_.elapsed() < kFollowWindowMs;
}

namespace Tooltips {

void setWait(QWidget* widget, int milliseconds) {
  widget->setProperty(kWaitProperty, milliseconds);
}

std::optional<int> waitOf(const QWidget* widget) {
  const QVariant wait = widget->property(kWaitProperty);
  // An unset property differs from a wait of 0, which is returned as a real value.
  if (!wait.isValid()) return std::nullopt;
  return wait.toInt();
}

void showText(QWidget* owner, const QPoint& globalPos, const QString& text) {
  if (TooltipFilter* filter = TooltipFilter::current()) filter->showText(owner, globalPos, text);
}

void hideText() {
  if (TooltipFilter* filter = TooltipFilter::current()) filter->hideText();
}

}  // namespace Tooltips
}  // namespace nolvex
