#pragma once
// The idle clock screen: the time in the chosen face, the date and the note of the running focus
// session or of the current or next task over a scrim, with a small control row; a tap anywhere
// else leaves the clock.

#include <QDateTime>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <optional>

#include "theme/AmbientTuning.h"
#include "widgets/home/HeroClockFaces.h"
#include "widgets/home/HeroClockPainter.h"

class QTimer;

namespace nolvex {

class Container;
class HeroClockControls;

class HeroClockOverlay final : public QWidget {
  Q_OBJECT

 public:
  explicit HeroClockOverlay(Container& container, QWidget* parent = nullptr);

  bool withSeconds() const { return withSeconds_; }
  bool controlsShown() const;
  HeroClockControls* controls() const { return controls_; }
  // Leaves the clock: not shown, not pinned.
  void exit();
  // Where the frosted tiles and the control row find what lies behind the clock.
  void setBackdropSource(ClockBackdropSource source);

  // As of the last paint: the face, the map from its coordinates to the clock's, and the note.
  const ClockFace& lastFace() const { return face_; }
  const QTransform& faceToClock() const { return faceToClock_; }
  const std::optional<ClockNote>& lastNote() const { return note_; }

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
  ClockBackdrop backdrop() const;

  Container& container_;
  QDateTime now_;
  bool withSeconds_ = false;
  bool hovering_ = false;
  QTimer* tick_;
  HeroClockControls* controls_;
  ClockBackdropSource backdropSource_;
  ClockShadows shadows_;
  ClockFace face_;
  QTransform faceToClock_;
  std::optional<ClockNote> note_;
};

}  // namespace nolvex
