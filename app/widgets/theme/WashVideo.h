#pragma once
// The video layer of the backdrop wash: the playing scene's latest frame on black, heavily
// blurred at low quality and filtered, its opacity easing to each new value over 420 ms.

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"
#include "widgets/theme/WashPicture.h"

namespace nolvex {

class Container;
class MediaSession;
class TickersEnabled;

class WashVideo final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFadeMs = 420;

  WashVideo(Container& container, std::shared_ptr<MediaSession> session,
            const WashPictureLook& look, QWidget* parent);
  ~WashVideo() override;

  void setSession(std::shared_ptr<MediaSession> session);
  // A new opacity eases in over kFadeMs; blur and filter apply from the next frame.
  void setLook(const WashPictureLook& look);

  double opacityNow() const;
  const QImage& frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void grab();
  void syncTicker();

  Container& container_;
  std::shared_ptr<MediaSession> session_;
  WashPictureLook look_;
  Tween opacity_;
  FrameSubscription ticker_;
  QImage frame_;
  TickersEnabled* tickers_ = nullptr;
};

}  // namespace nolvex
