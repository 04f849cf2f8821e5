#pragma once
// The media player's picture over the dashboard: the current file of the queue in the chosen
// look, dimmed behind the tiles (but in imax), a placeholder for sound alone and a spinner while
// the player waits for data. It hands a reduced copy of what it shows to the tiles' glass
// whenever that changes, so the glass never paints it again.

#include <QWidget>
#include <memory>
#include <optional>

#include "state/media/MediaQueue.h"
#include "widgets/hero/MediaLooks.h"

class QPainter;

namespace nolvex {

class BusySpinner;
class Container;
class MediaPlayerController;
class MediaSession;

class MediaOverlay final : public QWidget {
  Q_OBJECT

 public:
  // Makes the player if there is none yet; it plays on when the overlay goes.
  explicit MediaOverlay(Container& container, QWidget* parent = nullptr);
  ~MediaOverlay() override;

  // The queue entry at the player's index, the index kept within the queue; none while the
  // queue is empty.
  std::optional<MediaQueueItem> currentItem() const;
  // The picture is drawn: the current file is a video and the look is not audioOnly.
  bool showsPicture() const;
  bool showsBuffering() const { return buffering_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Takes the look, the queue and the player's index and buffering flag as they stand now.
  void follow();
  void frameArrived();
  MediaDisplayMode look() const;
  // The shown layer over the box: the look's picture (the placeholder when null), the dim and
  // the buffering shade.
  void paintLayer(QPainter& painter, const QRectF& box, const QImage* picture) const;
  // Draws the overlay at the glass's reduced scale and hands it over.
  void handOverToGlass();

  Container& container_;
  MediaPlayerController& controller_;
  std::shared_ptr<MediaSession> player_;
  BusySpinner* spinner_;
  // Holds the look of the current frame at the current size, made when first painted after a
  // change.
  MediaLookRenderer looks_;
  bool pictureStale_ = true;
  int index_ = 0;
  bool buffering_ = false;
};

}  // namespace nolvex
