#pragma once
// The bunny drawn from its sprite sheet: a square that plays one animation at a time on the
// frame ticker, tinted in its coat, optionally mirrored, with a short squash as each animation
// starts. Empty until the shared assets have arrived.

#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "theme/BunnyCoat.h"

namespace nolvex {

struct AtlasRegion;
class CompanionAssets;
class CompanionLife;
class Container;

struct CompanionViewConfig {
  QString animation = QStringLiteral("idle");
  QString returnTo = QStringLiteral("idle");  // played when a one-shot animation ends
  double size = 72;                           // side of the square, logical pixels
  QRgb coat = kDefaultBunnyCoat;
  int replay = 0;  // a change asks to play the animation again
  bool mirror = false;

  bool operator==(const CompanionViewConfig&) const = default;
};

class CompanionView final : public QWidget {
  Q_OBJECT

 public:
  // Draws from the shared built-in assets unless others are given.
  CompanionView(Container& container, CompanionViewConfig config, QWidget* parent = nullptr,
                CompanionAssets* assets = nullptr);
  ~CompanionView() override;

  // A new configuration: another animation or replay count plays it; the rest only repaints.
  void setConfig(const CompanionViewConfig& config);
  const CompanionViewConfig& config() const { return config_; }

  // Whether the assets arrived and the bunny is drawn.
  bool hasBegun() const { return life_ != nullptr; }
  const CompanionLife* life() const { return life_.get(); }
  // Whether frames are coming (begun, shown and motion on).
  bool isTicking() const { return ticks_.isRunning(); }
  // Frames received since the view began.
  int ticksReceived() const { return ticksReceived_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void begin();
  void follow();
  void onFrame(const FrameTick& tick);
  const QImage& tintedSheet();
  void drawFrame(const AtlasRegion& region, double frameSide, double squashX, double squashY);

  // What the picture of the current frame was drawn for.
  struct DrawnFrame {
    const AtlasRegion* region = nullptr;
    double size = 0;
    bool mirror = false;
    double squashX = 1;
    double squashY = 1;
    QRgb coat = 0;
    qreal ratio = 1;
    bool operator==(const DrawnFrame&) const = default;
  };

  Container& container_;
  CompanionAssets& assets_;
  CompanionViewConfig config_;
  std::unique_ptr<CompanionLife> life_;
  FrameSubscription ticks_;
  FrameTime clockBase_{0};  // the view's clock when its ticks last started
  FrameTime elapsed_{0};
  int ticksReceived_ = 0;
  QImage tinted_;
  std::optional<QRgb> tintedCoat_;
  std::optional<DrawnFrame> drawnKey_;
  QPixmap drawn_;
};

}  // namespace nolvex
