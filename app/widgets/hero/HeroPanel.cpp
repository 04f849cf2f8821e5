/*
 * Builds the dashboard as a pile of child widgets and makes the small blurred picture that the
 * tiles' glass shows. A change in a listened cell runs rebuild(), which derives the flags,
 * creates, updates or drops layers to match them, then restacks and lays them out. An event filter
 * on the layers and the content notices paints, moves and new children and starts the glass
 * frames. glassFrame() composes a picture while something changes and stops the frames once
 * nothing does. The flags, the layer pointers and glassDirty_ are shared by both paths.
 */
#include "widgets/hero/HeroPanel.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/ambience/AmbienceCells.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/media/MediaCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/IdleClock.h"
#include "theme/ThemeCells.h"
#include "widgets/common/DeferredView.h"
#include "widgets/common/EasedValue.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/TickersEnabled.h"
#include "widgets/common/draw/BoxShrink.h"
#include "widgets/hero/AmbientBackdrop.h"
#include "widgets/hero/AsmrTouchLayer.h"
#include "widgets/hero/HeroBunny.h"
#include "widgets/hero/HeroClockLayer.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroGlassPictures.h"
#include "widgets/hero/HeroGlassSurfaces.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/HeroPanelContent.h"
#include "widgets/hero/HeroPanelLayers.h"
#include "widgets/hero/HeroPanelStyle.h"
#include "widgets/hero/HeroShimmer.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/hero/LivingImageBackdrop.h"
#include "widgets/hero/MediaOverlay.h"
#include "widgets/hero/TintedBackdrop.h"

namespace nolvex {

namespace {

namespace S = HeroPanelStyle;

// Relies on the caller for the kind, as the pack's live scene is optional. Particles follow
// sceneParticles, since the separate particle layer can also draw them.
LiveThemeSceneInputs backdropSceneInputs(const HeroPanelFlags& f, LiveSceneKind kind) {
  return {.kind = kind, .speed = f.speed, .blur = 0, .showBackground = true,
          .showParticles = f.sceneParticles, .still = f.still};
}

// Particles without a background, so the backdrop stays visible beneath. f.kind must hold a value
// here; placeLayers calls this only when flags_.particles is set.
LiveThemeSceneInputs particleSceneInputs(const HeroPanelFlags& f) {
  return {.kind = *f.kind, .speed = f.speed, .blur = 0, .showBackground = false,
          .showParticles = true, .still = f.still};
}

// The drawn frame at the glass picture's size: block means where the sizes divide (one cheap
// pass, which the blur after it makes as good as a smooth scaling), a smooth scaling otherwise.
QImage glassShrunk(const QImage& drawn, QSize small) {
  // The factor is rounded from the widths alone: 801 px drawn against 201 small gives 3.99, so
  // blocks of 4. The size check below catches a result that misses the target in either direction.
  const int factor = static_cast<int>(std::lround(drawn.width() / static_cast<double>(small.width())));
  QImage shrunk = shrinkByBlocks(drawn, factor);
  if (shrunk.size() == small) return shrunk;
  return drawn.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Removes a layer that may be answering the event being handled.
template <typename W>
void dropPanelLayer(W*& layer) {
  // The pointer is cleared at once, so the rest of the rebuild sees the layer as absent and a
  // later one may create it anew.
  if (!layer) return;
  retireWidget(layer);
  layer = nullptr;
}

}  // namespace

// The clock layer is made here once and kept for the panel's life, which is why clock(),
// glassMayChange() and composeGlass() use it without a null check. Both frame subscriptions must
// exist before the closing rebuild(), which starts the glass frames and syncs the sheen.
HeroPanel::HeroPanel(Container& container, double maxHeight, QWidget* parent)
    : QWidget(parent),
      container_(container),
      maxHeight_(maxHeight),
      glass_(std::make_unique<HeroGlassPictures>(S::kGlassScale, S::kTileGlassSigma)) {
  setObjectName(QStringLiteral("HeroPanel"));
  setAttribute(Qt::WA_TranslucentBackground);
  clockLayer_ = new _HeroClockLayer(container_, this);
  const auto frameTicker = container_.read(frameTickerProvider);
  sheenFrames_ = frameTicker->subscribe(
      [this](const FrameTick& tick) {
        // The phase is the base plus the share of a period elapsed, wrapped below 1: base 0.75
        // after half a period gives 1.25, drawn as 0.25.
        const double turns = static_cast<double>(tick.elapsed.count()) /
                             std::chrono::duration_cast<FrameTime>(S::kSheenPeriod).count();
        if (sheen_) sheen_->setT(std::fmod(sheenBase_ + turns, 1.0));
      },
      {.capFps = S::kSheenFps}, this);
  glassFrames_ = frameTicker->subscribe([this](const FrameTick&) { glassFrame(); },
                                        {.capFps = S::kGlassFps}, this);
  tickers_ = new TickersEnabled(container_, this, [this](bool) { syncSheen(); });

  // One handler serves every cell, because rebuild() reads all inputs again and updates existing
  // layers in place. A new input needs its own listen line, or its change waits for the next
  // unrelated rebuild.
  const auto again = [this](const auto&) { rebuild(); };
  container_.listen(activeThemePackProvider, this, again);
  container_.listen(ambientBackgroundProvider, this, again);
  container_.listen(ambientTuningProvider, this, again);
  container_.listen(mediaPlayerControllerProvider, this, again);
  container_.listen(mediaDisplayModeProvider, this, again);
  container_.listen(gameHubOpenProvider, this, again);
  container_.listen(idleClockActiveProvider, this, again);
  container_.listen(bunnyHueShiftProvider, this, again);
  container_.listen(bunnyOnProvider, this, again);
  rebuild();
}

// Defined here, where HeroGlassPictures and EasedValue are complete types; the header only
// declares them, and unique_ptr needs the full type to delete them.
HeroPanel::~HeroPanel() = default;

// Stored as well as passed on, so a content layer created later starts with the current height.
void HeroPanel::setMaxHeight(double maxHeight) {
  maxHeight_ = maxHeight;
  if (content_) content_->setMaxHeight(maxHeight);
}

QWidget* HeroPanel::clockLayer() const { return clockLayer_; }

HeroClockOverlay* HeroPanel::clock() const { return clockLayer_->clock(); }

double HeroPanel::contentOpacity() const { return contentFade_ ? contentFade_->value() : 0.0; }

HeroPanelInputs HeroPanel::readInputs() const {
  HeroPanelInputs in;
  in.backdrop = container_.read(activeThemePackProvider).backdrop;
  in.scene = container_.read(ambientBackgroundProvider);
  in.tuning = container_.read(ambientTuningProvider);
  in.mediaLoaded = !container_.read(mediaPlayerControllerProvider).state().isEmpty();
  in.imaxLook = container_.read(mediaDisplayModeProvider) == MediaDisplayMode::imax;
  in.hubOpen = container_.read(gameHubOpenProvider);
  in.idleClock = container_.read(idleClockActiveProvider);
  in.bunnyOn = container_.read(bunnyOnProvider);
  return in;
}

// The order matters: the placing steps read flags_, stacking and layout need the new layers to
// exist, and syncSheen() looks at sheen_. The watch calls come last so that their filters reach
// the layers just made. The glass is then marked out of date, since any input may have changed
// what lies under the tiles.
void HeroPanel::rebuild() {
  const HeroPanelInputs in = readInputs();
  flags_ = HeroPanelFlags::derive(in);
  placeBackdrop(in);
  placeLayers(in);
  stack();
  layOut();
  syncSheen();
  watchUnderLayers();
  watchContent();
  glassDirty_ = true;
  glassFrames_.start();
}

// A backdrop of the right type is kept and given new inputs, so next stays null; another type is
// replaced. On the first call there is no current backdrop, so each case creates one and the tint
// layer starts with a real widget.
void HeroPanel::placeBackdrop(const HeroPanelInputs& in) {
  QWidget* current = tinted_ ? tinted_->backdrop() : nullptr;
  QWidget* next = nullptr;
  switch (flags_.backdrop) {
    case HeroBackdropChoice::userScene:
      // The scene is dereferenced unchecked: flags_.backdrop may say userScene only when in.scene
      // holds a value. The packScene case relies on liveScene in the same way.
      if (auto* view = dynamic_cast<AmbientBackdrop*>(current)) {
        view->setBackground(*in.scene);
      } else {
        next = new AmbientBackdrop(container_, *in.scene, nullptr);
      }
      break;
    case HeroBackdropChoice::packImage:
      if (auto* view = dynamic_cast<LivingImageBackdrop*>(current)) {
        view->setInputs(in.backdrop, flags_.speed, flags_.still);
      } else {
        next = new LivingImageBackdrop(container_, in.backdrop, flags_.speed, flags_.still);
      }
      break;
    case HeroBackdropChoice::packScene: {
      const LiveThemeSceneInputs inputs = backdropSceneInputs(flags_, *in.backdrop.liveScene);
      if (auto* view = dynamic_cast<LiveThemeScene*>(current)) {
        view->setInputs(inputs);
      } else {
        next = new LiveThemeScene(container_, inputs);
      }
      break;
    }
    case HeroBackdropChoice::marble:
      if (auto* view = dynamic_cast<LiveAmbientBackdrop*>(current)) {
        view->setInputs(flags_.speed, 0, in.tuning.mono);
      } else {
        next = new LiveAmbientBackdrop(container_, flags_.speed, 0, in.tuning.mono);
      }
      break;
  }
  // Read straight from its cell, as the hue shift is not part of HeroPanelInputs.
  const double hueShift = container_.read(bunnyHueShiftProvider);
  if (!tinted_) {
    tinted_ = new _Tinted(next, in.tuning, hueShift, this);
    tinted_->show();
    return;
  }
  if (next) tinted_->setBackdrop(next);
  tinted_->setTint(in.tuning, hueShift);
}

// Brings each optional layer in line with its flag: missing and wanted is created, present and
// unwanted is dropped, present and wanted is updated where it takes inputs. New layers get their
// place in the pile and their geometry afterwards, from stack() and layOut().
void HeroPanel::placeLayers(const HeroPanelInputs& in) {
  if (flags_.sheen && !sheen_) {
    sheen_ = new _HeroShimmer(this);
    sheen_->show();
  } else if (!flags_.sheen) {
    dropPanelLayer(sheen_);
  }

  if (flags_.particles) {
    if (particles_) {
      particles_->setInputs(particleSceneInputs(flags_));
    } else {
      particles_ = new LiveThemeScene(container_, particleSceneInputs(flags_), this);
      // The particles lie over the backdrop and cover the panel, so without this they would take
      // the mouse from what is beneath.
      particles_->setAttribute(Qt::WA_TransparentForMouseEvents);
      particles_->show();
    }
  } else {
    dropPanelLayer(particles_);
  }

  const ThemePack pack = container_.read(activeThemePackProvider);
  if (flags_.touchLayer) {
    if (touch_) {
      touch_->setInputs(pack, flags_.touchEnabled);
    } else {
      touch_ = new AsmrTouchLayer(container_, pack, flags_.touchEnabled, this);
      touch_->show();
    }
  } else {
    dropPanelLayer(touch_);
  }

  if (flags_.mediaLayer && !media_) {
    media_ = new DeferredView(
        container_, kMediaOverlayPart,
        [this](QWidget* parent) { return new MediaOverlay(container_, parent); }, this);
    media_->show();
  } else if (!flags_.mediaLayer) {
    dropPanelLayer(media_);
  }

  // The factory may return null, so bunny_ can stay empty while its flag is set; the next rebuild
  // then tries again. A layer that is not a HeroBunny is left as it is.
  if (!flags_.bunnyLayer) dropPanelLayer(bunny_);
  if (flags_.bunnyLayer && !bunny_) {
    bunny_ = makeHeroBunnyLayer(container_, flags_.bunnyAnimates, this);
    if (bunny_) bunny_->show();
  } else if (auto* bunny = qobject_cast<HeroBunny*>(bunny_)) {
    // The same bunny stops or walks on: a new one would greet again from its starting place.
    bunny->setAnimate(flags_.bunnyAnimates);
  }
  bunnyAnimates_ = flags_.bunnyAnimates;

  if (flags_.content && !content_) {
    content_ = new HeroPanelContent(container_, maxHeight_, this);
    // Starts at its end value, so tiles created while the clock shows begin hidden, and otherwise
    // appear at once without a fade.
    contentFade_ = std::make_unique<EasedValue>(
        container_, content_, flags_.clock ? 0.0 : 1.0,
        std::chrono::duration_cast<FrameTime>(S::kContentFade));
    contentFade_->onChange([this] { fadeHeroLayer(content_, contentFade_->value()); });
    fadeHeroLayer(content_, contentFade_->value());
  } else if (!flags_.content && content_) {
    // The fade goes first, because its change handler uses content_, which the next line clears.
    contentFade_.reset();
    dropPanelLayer(content_);
  }
  if (content_) {
    // Under the clock the tiles take no input, whatever their fade shows.
    content_->setEnabled(!flags_.clock);
    contentFade_->setTarget(flags_.clock ? 0.0 : 1.0);
  }

  clockLayer_->setShown(flags_.clock);

  if (flags_.hub && !hub_) {
    hub_ = makeGameHubLayer(container_, this);
    if (hub_) hub_->show();
  } else if (!flags_.hub) {
    dropPanelLayer(hub_);
  }
  static_cast<void>(in);
}

// Raising from bottom to top leaves the last one, the hub, uppermost. It runs on every rebuild
// because a newly created child lands on top of its siblings, whatever its place in the pile.
void HeroPanel::stack() {
  for (QWidget* layer : std::initializer_list<QWidget*>{
           tinted_, sheen_, particles_, touch_, media_, bunny_, content_, clockLayer_, hub_}) {
    if (layer) layer->raise();
  }
}

void HeroPanel::resizeEvent(QResizeEvent*) {
  layOut();
  glassDirty_ = true;
  glassFrames_.start();
}

void HeroPanel::layOut() {
  for (QWidget* layer : std::initializer_list<QWidget*>{tinted_, sheen_, particles_, touch_, media_,
                                                       bunny_, content_, clockLayer_}) {
    if (layer) layer->setGeometry(rect());
  }
  // The hub alone is inset, so a border of the panel stays visible around it.
  if (hub_) {
    hub_->setGeometry(rect().adjusted(S::kHubInset, S::kHubInset, -S::kHubInset, -S::kHubInset));
  }
}

// Starts or stops the sheen's frames only when the wanted state differs from the running one, so
// repeated calls are harmless. On a start the sheen's present phase becomes the base, and the band
// goes on from where it stood instead of jumping.
void HeroPanel::syncSheen() {
  const bool run = flags_.sheen && sheen_ && tickers_->enabled() &&
                   container_.read(motionEnabledProvider);
  if (run && !sheenFrames_.isRunning()) {
    if (sheen_) sheenBase_ = sheen_->t();
    sheenFrames_.start();
  } else if (!run && sheenFrames_.isRunning()) {
    sheenFrames_.stop();
  }
}

// Runs on every rebuild over old and new layers alike. Qt keeps a single entry when the same
// filter is installed again, so events are not delivered twice. Parts added between rebuilds are
// picked up by ChildAdded in eventFilter().
void HeroPanel::watchUnderLayers() {
  for (QWidget* layer :
       std::initializer_list<QWidget*>{tinted_, sheen_, particles_, touch_, media_, bunny_}) {
    if (!layer) continue;
    layer->installEventFilter(this);
    for (QWidget* inner : layer->findChildren<QWidget*>()) inner->installEventFilter(this);
  }
}

// Done once for each content layer. watchedContent_ is a QPointer, so it becomes null when that
// layer is deleted, and a new layer at the same address is still watched.
void HeroPanel::watchContent() {
  if (!content_ || watchedContent_ == content_) return;
  watchedContent_ = content_;
  // The canvas moves as it scrolls, the tiles as they are placed or carried, the dock as it
  // slides: each may change what lies under a surface.
  for (QWidget* part : std::initializer_list<QWidget*>{content_->scrollArea()->widget(),
                                                       content_->grid(), content_->dock()}) {
    part->installEventFilter(this);
  }
  for (QWidget* tile : content_->grid()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    tile->installEventFilter(this);
  }
}

// Only observes: each event goes on to the base class, and no case consumes it. The work here is
// limited to starting the glass frames, while glassFrame() decides whether a picture is needed.
bool HeroPanel::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  const bool inContent = content_ && widget && content_->isAncestorOf(widget);
  switch (event->type()) {
    case QEvent::Paint:
      // A layer under the tiles painted: the next frame looks whether it moves. Only a moving
      // layer (or a change of the panel) makes a new picture, so the repaint of the tiles that a
      // new picture causes ends there; and when nothing can change the picture (a still panel
      // repainted for the tiles' one-second clock) no frame is asked for at all.
      if (!composing_ && !inContent && !glassFrames_.isRunning() &&
          glassMayChange(underLayersMove())) {
        glassFrames_.start();
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      // A surface of the content may have come over other tiles or left them: the next frame
      // compares where the surfaces stand.
      if (inContent && !glassFrames_.isRunning()) glassFrames_.start();
      break;
    case QEvent::ChildAdded: {
      // Every new part of a layer under the tiles, and every new tile.
      auto* added = static_cast<QChildEvent*>(event)->child();
      const bool tile = content_ && watched == content_->grid();
      // The child may still be under construction, so it is treated as a plain QObject and only
      // given the filter. Within the content, only direct children of the grid count.
      if (added->isWidgetType() && (!inContent || tile)) added->installEventFilter(this);
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// Asks each kind of backdrop in turn, then the layers above it. A kind of backdrop not named here
// counts as still, so its movement alone would not keep the glass frames running.
bool HeroPanel::underLayersMove() const {
  const QWidget* backdrop = tinted_ ? tinted_->backdrop() : nullptr;
  if (const auto* scene = dynamic_cast<const LiveThemeScene*>(backdrop); scene && scene->ticking()) {
    return true;
  }
  if (const auto* image = dynamic_cast<const LivingImageBackdrop*>(backdrop);
      image && image->ticking()) {
    return true;
  }
  if (const auto* marble = dynamic_cast<const LiveAmbientBackdrop*>(backdrop);
      marble && marble->ticking()) {
    return true;
  }
  if (const auto* own = dynamic_cast<const AmbientBackdrop*>(backdrop); own && own->videoLayer()) {
    return true;
  }
  // A media layer that hands over its frames says when it changes; until it does (while its
  // code loads) it is taken as moving.
  const bool mediaUnseen = media_ && !(handedLayer_ && media_->isAncestorOf(handedLayer_));
  // The bunny is held as a plain QWidget, so the flag stored by placeLayers() tells whether it
  // moves.
  return (particles_ && particles_->ticking()) || (touch_ && touch_->ticking()) || sheenRunning() ||
         mediaUnseen || (bunny_ && bunnyAnimates_);
}

bool HeroPanel::glassMayChange(bool moving) const {
  // Without tiles or the clock on screen (in imax, with the hub) nobody needs the glass.
  const bool glassShown = (content_ && content_->isVisible()) || clockLayer_->shown();
  // The surfaces are compared last, so that walk over the content is skipped when a cheaper test
  // already says yes.
  return glassShown &&
         (moving || glassDirty_ || wasMoving_ ||
          (content_ && glassSurfacesOf(*content_, *this) != composedSurfaces_));
}

// Movement that ends gets one more picture: with moving false and wasMoving_ still true this
// composes once and clears wasMoving_, and the next frame stops. While the glass is hidden the
// frames stop too, but glassDirty_ stays set, so the picture is still owed when the glass shows
// again.
void HeroPanel::glassFrame() {
  const bool moving = underLayersMove();
  if (!glassMayChange(moving)) {
    // Nothing under the tiles moved since the last picture: no frames until something does.
    glassFrames_.stop();
    return;
  }
  // The frame after the last movement still takes the final picture.
  wasMoving_ = moving;
  composeGlass();
}

void HeroPanel::composeGlass() {
  // Cleared before the size check, so a panel without area does not keep the frames running;
  // resizeEvent() sets it again.
  glassDirty_ = false;
  if (width() <= 0 || height() <= 0) return;
  // Rendering the layers below sends paint events through eventFilter(); this flag keeps them from
  // asking for another picture.
  composing_ = true;
  // Rounded up and held to at least 1 px: at a scale of a quarter, 801 px gives 201, and a panel 2
  // px wide still gives 1.
  const QSize small(std::max(1, static_cast<int>(std::ceil(width() * S::kGlassScale))),
                    std::max(1, static_cast<int>(std::ceil(height() * S::kGlassScale))));
  QImage under(small, QImage::Format_ARGB32_Premultiplied);
  under.fill(Qt::transparent);
  {
    QPainter painter(&under);
    // From here the layers draw in panel coordinates. Pictures that are already small reset the
    // transform first, or they would be shrunk twice.
    painter.scale(S::kGlassScale, S::kGlassScale);
    if (tinted_ && tinted_->isVisible()) {
      const QImage& drawn = tinted_->lastFrame();
      if (!drawn.isNull()) {
        // The frame the backdrop last drew: no second painting of the scene.
        painter.save();
        painter.resetTransform();
        painter.drawImage(QPoint(0, 0), glassShrunk(drawn, small));
        painter.restore();
      } else {
        // Not drawn yet since its last change: painted here, the tint over the small picture.
        QImage backdrop(small, QImage::Format_ARGB32_Premultiplied);
        backdrop.fill(Qt::transparent);
        {
          QPainter inner(&backdrop);
          inner.scale(S::kGlassScale, S::kGlassScale);
          tinted_->backdrop()->render(&inner, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        // The tint is applied by hand because the backdrop was rendered directly, without passing
        // through the tint layer.
        applyColorFilter(backdrop, tinted_->ownPass().matrices, tinted_->ownPass().opacity);
        painter.save();
        painter.resetTransform();
        painter.drawImage(QPoint(0, 0), backdrop);
        painter.restore();
      }
    }
    // Same order as in stack(), so the picture overlaps as the screen does. The content, clock and
    // hub are left out, since they lie above the glass's background.
    for (QWidget* layer :
         std::initializer_list<QWidget*>{sheen_, particles_, touch_, media_, bunny_}) {
      if (!layer || !layer->isVisible()) continue;
      if (handedLayer_ && (layer == handedLayer_ || layer->isAncestorOf(handedLayer_))) {
        // Already small: the layer handed it over when it last changed.
        painter.save();
        painter.resetTransform();
        // Only the position needs scaling: at a quarter, a layer at x 40 is drawn at x 10.
        painter.drawImage(QPointF(handedLayer_->mapTo(this, QPoint(0, 0))) * S::kGlassScale,
                          handedPicture_);
        painter.restore();
        continue;
      }
      layer->render(&painter, layer->pos(), QRegion(), QWidget::DrawChildren);
    }
  }
  // The list is stored as it was used for this picture; glassMayChange() compares the surfaces
  // with it to see whether one has moved since.
  composedSurfaces_ = content_ ? glassSurfacesOf(*content_, *this) : std::vector<GlassSurface>();
  glass_->compose(under, *this, composedSurfaces_);
  composing_ = false;
  // These repaints let the surfaces show the new picture. They come from the content and the
  // clock, not from a watched layer under the tiles, so they do not start another round.
  if (content_ && content_->isVisible()) content_->update();
  if (clockLayer_->shown()) clockLayer_->update();
}

// Sigmas below the midpoint between the tile and dock blurs get the shared picture. From the
// midpoint up the result is null, and the surface has to use behind().
const QImage* HeroPanel::blurredBehind(double sigma) const {
  return sigma < (S::kTileGlassSigma + S::kDockGlassSigma) / 2 ? glass_->shared() : nullptr;
}

GlassBehind HeroPanel::behind(const QWidget* surface, double) const {
  return glass_->behind(*this, surface);
}

double HeroPanel::handOverScale() const { return S::kGlassScale; }

// A null picture withdraws the earlier one, but only for the layer that gave it, so one layer
// cannot clear another's. There is a single slot: a picture from a different layer replaces the
// one held. The picture must be at handOverScale(), because composeGlass() draws it without
// scaling.
void HeroPanel::handOver(const QWidget* layer, const QImage& picture) {
  if (picture.isNull()) {
    if (handedLayer_ == layer) {
      handedLayer_ = nullptr;
      handedPicture_ = QImage();
    }
    return;
  }
  handedLayer_ = const_cast<QWidget*>(layer);
  handedPicture_ = picture;
  glassDirty_ = true;
  if (!glassFrames_.isRunning()) glassFrames_.start();
}

QPointF HeroPanel::offsetOf(const QWidget* surface) const {
  return surface->mapTo(this, QPoint(0, 0));
}

}  // namespace nolvex
