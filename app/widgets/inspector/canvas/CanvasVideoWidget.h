#pragma once
// The view of one placed video: the one open canvas video's picture with a play veil and a seek
// bar, the item's loop range honoured, and its position passed back. The card never closes the
// player: the open video outlives it.

#include <QPointer>
#include <memory>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "models/canvas/CanvasItems.h"
#include "state/canvas/ActiveCanvasVideo.h"
#include "widgets/inspector/canvas/CanvasAudioWidget.h"

namespace nolvex {

class SaveTimer;

class CanvasVideoWidget final : public CanvasItemWidget {
  Q_OBJECT

 public:
  CanvasVideoWidget(Container& container, CanvasVideoItem item, CanvasMediaActions actions,
                    std::unique_ptr<SaveTimer> saveTimer, QWidget* parent = nullptr);
  // Passes the position on once more, after the frame; the player stays open.
  ~CanvasVideoWidget() override;

  void setItem(const CanvasVideoItem& item);
  void retire() override;
  const CanvasVideoItem& item() const { return item_; }
  bool attached() const { return video_.has_value(); }
  bool playing() const { return playing_; }
  qint64 positionMs() const { return positionMs_; }
  qint64 lengthMs() const { return lengthMs_; }
  static QSizeF clampedSize(QSizeF size);
  // The time label shown, empty while the length is unknown.
  QString timeLabel() const;
  // The seek track, the played part's width and the loop band in this widget's coordinates.
  QRectF trackRect() const;
  std::optional<QRectF> loopBandRect() const;

  void togglePlay();
  void seekToFraction(double fraction);

 protected:
  QPointF itemPosition() const override { return item_.position; }
  QSizeF boxSize() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class CanvasVideoLayer;
  enum class Gesture { none, tap, move, resize, seek };
  void attach();
  void attachTo(const std::optional<ActiveCanvasVideo>& video);
  void detachIfClosed();
  void positionReported(qint64 ms);
  void savePeriodically();
  void placeChildren();
  double scrubBarHeight() const;
  void paintLayer(QPainter& painter);
  void pressLayer(QMouseEvent* event);
  void moveLayer(QMouseEvent* event);
  void releaseLayer(QMouseEvent* event);

  CanvasVideoItem item_;
  CanvasMediaActions mediaActions_;
  std::unique_ptr<SaveTimer> saveTimer_;
  std::optional<ActiveCanvasVideo> video_;
  QPointer<QWidget> picture_;
  QWidget* layer_;
  FrameSubscription spinner_;
  double spin_ = 0;
  bool attaching_ = false;
  bool playing_ = false;
  qint64 positionMs_ = 0;
  qint64 lengthMs_ = 0;
  Gesture gesture_ = Gesture::none;
  QPointF pressPoint_;
  QPointF lastPoint_;
};

}  // namespace nolvex
