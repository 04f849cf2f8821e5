#pragma once
// Whether the animation tickers of a view may run: the view is visible, its window is not
// minimised and (unless the view ignores the motion switch, as a game does) motion is on. Calls
// back each time that changes.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace nolvex {

class Container;

class TickersEnabled final : public QObject {
  Q_OBJECT

 public:
  enum class Motion { Follows, Ignores };

  // A child of widget; `changed` is called with the new value on every change (not at once).
  TickersEnabled(Container& container, QWidget* widget, std::function<void(bool)> changed,
                 Motion motion = Motion::Follows);

  bool enabled() const { return enabled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool compute() const;
  void refresh();
  void watchWindow();

  Container& container_;
  QWidget* widget_;
  QPointer<QWidget> window_;
  std::function<void(bool)> changed_;
  Motion motion_;
  bool enabled_ = false;
};

}  // namespace nolvex
