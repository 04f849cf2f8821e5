#pragma once
// The idle clock screen: the time in the chosen face, the date and the note of the current or
// next task over a scrim, with a small control row; a tap anywhere else leaves the clock.

#include <QDateTime>
#include <QWidget>
#include <functional>

#include "theme/AmbientTuning.h"

class QTimer;
class QToolButton;

namespace nolvex {

class Container;
struct IdleClockSettings;

class HeroClockOverlay final : public QWidget {
  Q_OBJECT

 public:
  explicit HeroClockOverlay(Container& container, QWidget* parent = nullptr);

  bool withSeconds() const { return withSeconds_; }
  bool controlsShown() const;
  // Leaves the clock: not shown, not pinned.
  void exit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void scheduleTick(bool withSeconds);
  void refreshControls();
  // Stores the ambient tuning with the changes made from the one in force.
  void changeTuning(const std::function<AmbientTuningChanges(const AmbientTuning&)>& change);

  Container& container_;
  QDateTime now_;
  bool withSeconds_ = false;
  bool hovering_ = false;
  QTimer* tick_;
  QWidget* controls_;
  QToolButton* styleButton_;
  QToolButton* hoursButton_;
  QToolButton* soundButton_;
  QToolButton* pinButton_;
};

}  // namespace nolvex
