#pragma once
// The picture of a media player: its latest frame covering the widget and cropped, on black, with
// fast filtering. Minimising the window pauses playback.

#include <QImage>
#include <QWidget>
#include <functional>

namespace nolvex::plugins {

class MpvVideoSurface final : public QWidget {
  Q_OBJECT

 public:
  // onMinimised runs when the surface's window is minimised.
  MpvVideoSurface(std::function<void()> onMinimised, QWidget* parent);

  void showFrame(const QImage& frame);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onMinimised_;
  QImage frame_;
  QWidget* watchedWindow_ = nullptr;
};

}  // namespace nolvex::plugins
