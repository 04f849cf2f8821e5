#pragma once
// The thin bar under a voice note: how far playback has gone, from 0 to 1.

#include <QWidget>

namespace nolvex {

class Container;

class VoiceProgressBar final : public QWidget {
  Q_OBJECT

 public:
  explicit VoiceProgressBar(Container& container, QWidget* parent = nullptr);

  double fraction() const { return fraction_; }
  // Clamped to 0 … 1.
  void setFraction(double fraction);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  double fraction_ = 0;
};

}  // namespace nolvex
