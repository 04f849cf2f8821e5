#pragma once
// The planner's one tooltip mechanism: over the whole application it takes the place of the
// toolkit's tooltips, shows the themed bubble after a wait that a widget may set for itself, and
// serves disabled controls too.

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <optional>

class QMouseEvent;
class QWidget;

namespace nolvex {

class Container;
class TooltipBubble;

class TooltipFilter final : public QObject {
  Q_OBJECT

 public:
  // Installs itself on the application; the newest filter is the one that serves.
  explicit TooltipFilter(Container& container, QObject* parent = nullptr);
  ~TooltipFilter() override;

  static TooltipFilter* current();

  bool isShowing() const;
  QString shownText() const;
  // The widget whose tooltip the bubble shows.
  QWidget* shownFor() const;
  // The widget under the pointer whose tooltip is being waited for, and how long the wait is.
  QWidget* pendingFor() const;
  int pendingWaitMs() const { return wake_.interval(); }
  const TooltipBubble* bubble() const;

  // For a widget whose tooltip depends on the point under the pointer, from its QEvent::ToolTip:
  // shows the text for it at once; an empty text hides the bubble.
  void showText(QWidget* owner, const QPoint& globalPos, const QString& text);
  void hideText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pointerMoved(QWidget* widget, const QMouseEvent& event);
  void pointerLeft(QWidget* widget);
  // The pointer or the window went: nothing shows until the pointer comes back.
  void cancel();
  // A press, a key or the wheel: the control under the pointer shows nothing until it is left.
  void interrupted();
  void arm(QWidget* target, int milliseconds);
  void wake();
  bool answer(QWidget* widget, const QPoint& globalPos);
  void show(QWidget* owner, const QPoint& globalPos, const QString& text, bool fixedText);
  void hideBubble();
  int waitFor(const QWidget* target) const;
  bool followsQuickly() const;

  Container& container_;
  QPointer<TooltipFilter> previous_;
  QPointer<TooltipBubble> bubble_;
  QTimer wake_;
  QPointer<QWidget> pending_;
  // The widget whose tooltip the pointer is over: the nearest one with a tooltip text, else the
  // widget itself (its tooltip may depend on the point).
  QPointer<QWidget> key_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> suppressed_;
  QPoint globalPos_;
  QPoint shownAt_;
  bool ownerHasFixedText_ = false;
  bool dispatching_ = false;
  bool answered_ = false;
  bool fired_ = false;
  QElapsedTimer sinceHidden_;
  ulong lastMoveStamp_ = 0;
  QPoint lastMovePos_;
};

namespace Tooltips {

// A widget's own wait before its tooltip shows, in place of the planner's.
void setWait(QWidget* widget, int milliseconds);
std::optional<int> waitOf(const QWidget* widget);

// Through the installed filter; nothing happens while none is installed.
void showText(QWidget* owner, const QPoint& globalPos, const QString& text);
void hideText();

}  // namespace Tooltips
}  // namespace nolvex
