#pragma once
// The view of one placed audio clip: a raised card with a play button and a seeded waveform that
// doubles as the seek bar, playing through a player of its own and passing its position back.

#include <memory>

#include "core/motion/FrameTicker.h"
#include "models/canvas/CanvasItems.h"
#include "widgets/inspector/canvas/CanvasItemWidget.h"

namespace nolvex {

class AudioPlayer;
class SaveTimer;
enum class PlayerState;

struct CanvasMediaActions {
  CanvasItemActions item;
  // Whole milliseconds; also called after the frame in which the view went away.
  std::function<void(qint64 positionMs)> position;
};

// Passes a media card's last position on after the frame in which its view went away.
void saveLastPositionLater(const CanvasMediaActions& actions, qint64 positionMs);

class CanvasAudioWidget final : public CanvasItemWidget {
  Q_OBJECT

 public:
  CanvasAudioWidget(Container& container, CanvasAudioItem item, CanvasMediaActions actions,
                    std::unique_ptr<SaveTimer> saveTimer, QWidget* parent = nullptr);
  // Stops the player and passes the position on once more, after the frame.
  ~CanvasAudioWidget() override;

  void setItem(const CanvasAudioItem& item);
  void retire() override;
  const CanvasAudioItem& item() const { return item_; }
  bool playing() const { return playing_; }
  qint64 positionMs() const { return positionMs_; }
  qint64 lengthMs() const { return lengthMs_; }
  double phase() const { return phase_; }
  static QSizeF clampedSize(QSizeF size);
  // The play button and the waveform, in this widget's coordinates.
  QRectF playButton() const;
  QRectF waveformArea() const;

  void togglePlay();
  void seekToFraction(double fraction);

 protected:
  QPointF itemPosition() const override { return item_.position; }
  QSizeF boxSize() const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Gesture { none, move, resize, seek };
  void opened(qint64 lengthMs);
  void stateChanged(PlayerState state);
  void savePeriodically();
  void seekAt(QPointF point);

  CanvasAudioItem item_;
  CanvasMediaActions mediaActions_;
  std::unique_ptr<SaveTimer> saveTimer_;
  std::unique_ptr<AudioPlayer> player_;
  QList<double> heights_;
  FrameSubscription pulse_;
  bool initialised_ = false;
  bool playing_ = false;
  qint64 positionMs_ = 0;
  qint64 lengthMs_ = 0;
  double phase_ = 0;
  Gesture gesture_ = Gesture::none;
  QPointF lastPoint_;
};

}  // namespace nolvex
