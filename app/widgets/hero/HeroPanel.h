#pragma once
// The home dashboard as the home screen's top pane shows it: a backdrop chosen from the theme
// pack and the user's ambience, and over it the sheen, particles, touch effects, media, tiles
// with their dock and buttons, bunny, the top-pane clock and the game hub, each present only
// when the panel's cells call for it. It offers the tiles' glass the blurred picture of what lies
// under them.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/motion/FrameTicker.h"
#include "widgets/hero/HeroGlassSource.h"
#include "widgets/hero/HeroGlassSurfaces.h"
#include "widgets/hero/HeroPanelFlags.h"

namespace nolvex {

class AsmrTouchLayer;
class Container;
class EasedValue;
class HeroClockOverlay;
class HeroGlassPictures;
class HeroPanelContent;
class LiveThemeScene;
class TickersEnabled;
class HeroClockLayer;
class HeroShimmer;
class TintedBackdrop;

class HeroPanel final : public QWidget, public HeroGlassSource {
  Q_OBJECT

 public:
  // maxHeight: the height the home screen's panes share, used by "Resize panel".
  HeroPanel(Container& container, double maxHeight, QWidget* parent = nullptr);
  ~HeroPanel() override;

  void setMaxHeight(double maxHeight);
  const HeroPanelFlags& flags() const { return flags_; }

  // The layers, bottom to top; null while absent.
  TintedBackdrop* backdropLayer() const { return tinted_; }
  HeroShimmer* sheenLayer() const { return sheen_; }
  LiveThemeScene* particleLayer() const { return particles_; }
  AsmrTouchLayer* touchLayer() const { return touch_; }
  QWidget* mediaLayer() const { return media_; }
  QWidget* bunnyLayer() const { return bunny_; }
  HeroPanelContent* contentLayer() const { return content_; }
  QWidget* clockLayer() const;
  QWidget* hubLayer() const { return hub_; }
  // The clock view while it shows or fades out; null otherwise.
  HeroClockOverlay* clock() const;
  double contentOpacity() const;
  bool sheenRunning() const { return sheenFrames_.isRunning(); }

  // The picture every tile shares; the dock's wider blur is made for its own region.
  const QImage* blurredBehind(double sigma) const override;
  QPointF offsetOf(const QWidget* surface) const override;
  GlassBehind behind(const QWidget* surface, double sigma) const override;
  double handOverScale() const override;
  void handOver(const QWidget* layer, const QImage& picture) override;
  // Renders the layers under the tiles at a quarter of the panel's size and blurs them for the
  // tiles, then gives the dock and every surface lying over tiles drawn before it a picture of
  // its own region with those tiles in it; runs by itself once a frame while those layers
  // change.
  void composeGlass();
  const HeroGlassPictures& glassPictures() const { return *glass_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HeroPanelInputs readInputs() const;
  void rebuild();
  void placeBackdrop(const HeroPanelInputs& in);
  void placeLayers(const HeroPanelInputs& in);
  void stack();
  void layOut();
  void syncSheen();
  void watchUnderLayers();
  // Watches the tiles, the canvas and the dock moving, so the pictures follow the surfaces.
  void watchContent();
  void glassFrame();
  // Whether the glass may show something new: tiles are shown and a layer under them moves
  // (`moving`) or moved in the last frame, the picture is out of date, or the tiles moved.
  bool glassMayChange(bool moving) const;
  // Whether a layer under the tiles animates now.
  bool underLayersMove() const;

  Container& container_;
  double maxHeight_;
  HeroPanelFlags flags_;
  TintedBackdrop* tinted_ = nullptr;
  HeroShimmer* sheen_ = nullptr;
  LiveThemeScene* particles_ = nullptr;
  AsmrTouchLayer* touch_ = nullptr;
  QWidget* media_ = nullptr;
  QWidget* bunny_ = nullptr;
  bool bunnyAnimates_ = false;
  HeroPanelContent* content_ = nullptr;
  HeroClockLayer* clockLayer_ = nullptr;
  QWidget* hub_ = nullptr;
  std::unique_ptr<EasedValue> contentFade_;
  TickersEnabled* tickers_ = nullptr;
  FrameSubscription sheenFrames_;
  double sheenBase_ = 0;
  FrameSubscription glassFrames_;
  bool glassDirty_ = true;
  bool composing_ = false;
  bool wasMoving_ = false;
  std::unique_ptr<HeroGlassPictures> glass_;
  // The picture a layer under the tiles handed over, and that layer.
  QPointer<QWidget> handedLayer_;
  QImage handedPicture_;
  // The content layer whose tiles, canvas and dock are watched.
  QPointer<QWidget> watchedContent_;
  // The surfaces as the pictures were last composed for them.
  std::vector<GlassSurface> composedSurfaces_;
};

}  // namespace nolvex
