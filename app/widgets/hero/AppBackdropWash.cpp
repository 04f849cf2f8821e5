/*
 * Keeps up to two stacked child views in step with a plan computed from cells and the window
 * width. A change in a followed cell, or a resize, runs follow, which plans the layers anew and
 * hands one to placeTheme and one to placeAmbient. Each of these compares the new layer with the
 * one it stored last, then deletes, builds or updates its view. The stored layer and its view must
 * change together, because the next comparison relies on the pair.
 */
#include "widgets/hero/AppBackdropWash.h"

#include <QPointer>

#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "state/ambience/AmbienceCells.h"
#include "state/media/MediaCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/StatisticsCells.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeImageSource.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/theme/WashPicture.h"
#include "widgets/theme/WashVideo.h"

namespace nolvex {

namespace {

// No value means the tuning asks for no filter, and the picture or video is then drawn without
// one.
std::optional<ColorMatrix> washFilterOf(const AmbientTuning& tuning) {
  const auto matrix = tuning.colorFilter();
  if (!matrix) return std::nullopt;
  return ColorMatrix{*matrix};
}

// Compares only what decides which view is built. Opacity, speed and stillness are left out, so a
// change in them updates the running view instead of starting it over.
bool sameThemeView(const WashLayer& a, const WashLayer& b) {
  return a.kind == b.kind && a.scene == b.scene && a.image == b.image;
}

// Lays a view over the whole wash at an opacity of its own. Each view draws itself see-through:
// an opacity effect would render the whole window-sized view offscreen on every repaint of
// anything over it.
void fadeView(QWidget* view, double opacity) {
  if (auto* marble = qobject_cast<LiveAmbientBackdrop*>(view)) {
    marble->setOpacity(opacity);
  } else if (auto* scene = qobject_cast<LiveThemeScene*>(view)) {
    scene->setOpacity(opacity);
  } else if (auto* picture = qobject_cast<WashPicture*>(view)) {
    // Starts from the current look so that the blur and filter survive a change of opacity.
    WashPictureLook look = picture->look();
    look.opacity = opacity;
    picture->setLook(look);
  }
}

}  // namespace

AppBackdropWash::AppBackdropWash(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const auto refollow = [this](const auto&) { follow(); };
  container_.listen(ambientGlowEnabledProvider, this, refollow);
  container_.listen(bottomInspectorTaskProvider, this, refollow);
  container_.listen(activeThemePackProvider, this, refollow);
  container_.listen(ambientTuningProvider, this, refollow);
  container_.listen(ambientBackgroundProvider, this, refollow);
  container_.listen(ambientVideoControllerProvider, this, refollow);
  // The first plan is made here, so the wash does not wait for a cell to change.
  follow();
}

AppBackdropWash::~AppBackdropWash() = default;

// A video counts as playing as soon as the cell holds a session; whether that session is paused is
// not asked. Without a background there is no still path either.
BackdropWashInputs AppBackdropWash::inputs() const {
  const AmbientTuning& tuning = container_.read(ambientTuningProvider);
  const auto& background = container_.read(ambientBackgroundProvider);
  return {.glowEnabled = container_.read(ambientGlowEnabledProvider),
          .taskInInspector = container_.read(bottomInspectorTaskProvider).has_value(),
          .windowWidth = static_cast<double>(width()),
          .backdrop = container_.read(activeThemePackProvider).backdrop,
          .useThemeBackground = tuning.useThemeBackground,
          .staticWallpaper = tuning.staticWallpaper,
          .waveSpeed = tuning.waveSpeed,
          .mono = tuning.mono,
          .tuningOpacity = tuning.opacity,
          .videoPlaying = container_.read(ambientVideoControllerProvider) != nullptr,
          .stillImagePath = background ? background->stillPath() : std::nullopt};
}

// An empty plan leaves both slots without a value, which removes both views. If the plan held two
// layers for one slot, the later one would win.
void AppBackdropWash::follow() {
  layers_ = planBackdropWash(inputs());
  std::optional<WashLayer> theme;
  std::optional<WashLayer> ambient;
  for (const WashLayer& layer : layers_) {
    const bool isTheme = layer.kind == WashLayer::Kind::themeImage ||
                         layer.kind == WashLayer::Kind::marbleShader ||
                         layer.kind == WashLayer::Kind::liveScene;
    (isTheme ? theme : ambient) = layer;
  }
  placeTheme(theme);
  placeAmbient(ambient);
}

void AppBackdropWash::placeTheme(const std::optional<WashLayer>& layer) {
  // A view exists only while theme_ has a value, since both are set in the same call, so theme_
  // can be dereferenced here.
  if (themeView_ && (!layer || !sameThemeView(*theme_, *layer))) {
    delete themeView_;
    themeView_ = nullptr;
  }
  theme_ = layer;
  if (!layer) return;
  if (!themeView_) {
    switch (layer->kind) {
      case WashLayer::Kind::themeImage: {
        auto* picture = new WashPicture({.blurSigma = layer->blurSigma}, this);
        // The picture may arrive after a theme change has deleted this view. The guarded pointer
        // is null by then and the late image is dropped.
        QPointer<WashPicture> target(picture);
        loadThemeImage(toProvider(*layer->image), std::nullopt, container_.read(httpClientProvider),
                       [target](QImage image) {
                         if (target) target->setPicture(std::move(image));
                       });
        themeView_ = picture;
        break;
      }
      case WashLayer::Kind::marbleShader:
        themeView_ =
            new LiveAmbientBackdrop(container_, layer->speed, layer->blurSigma, layer->mono, this);
        break;
      // follow sends only three kinds to this slot, so what remains is liveScene, and its layer
      // must name a scene.
      default:
        themeView_ = new LiveThemeScene(container_,
                                        {.kind = *layer->scene,
                                         .speed = layer->speed,
                                         .blur = layer->blurSigma,
                                         .showBackground = true,
                                         .showParticles = false,
                                         .still = layer->still},
                                        this);
        break;
    }
    themeView_->setGeometry(rect());
    // A theme view can be created while a video or still picture is already showing, and a new
    // child would land on top of it. Lowering keeps the theme underneath.
    themeView_->lower();
    themeView_->show();
  } else if (auto* marble = qobject_cast<LiveAmbientBackdrop*>(themeView_)) {
    marble->setInputs(layer->speed, layer->blurSigma, layer->mono);
  } else if (auto* scene = qobject_cast<LiveThemeScene*>(themeView_)) {
    // Copies the running inputs and changes two of them. The kind needs no update, because another
    // scene would have failed sameThemeView and built a new view.
    LiveThemeSceneInputs next = scene->inputs();
    next.speed = layer->speed;
    next.still = layer->still;
    scene->setInputs(next);
  }
  fadeView(themeView_, layer->opacity);
}

// Opacity travels inside the look here, so fadeView is not needed for this slot. The tuning is
// read again because the plan's layer carries no color filter.
void AppBackdropWash::placeAmbient(const std::optional<WashLayer>& layer) {
  const AmbientTuning& tuning = container_.read(ambientTuningProvider);
  // The zeros only fill the look when there is no layer; the function then returns before using
  // it.
  const WashPictureLook look{.blurSigma = layer ? layer->blurSigma : 0,
                             .filter = washFilterOf(tuning),
                             .opacity = layer ? layer->opacity : 0};
  // A video view outlives a change of file because it is handed the current session below. A still
  // picture is loaded once, when built, so going from a.png to b.png needs a new view, while a
  // change of opacity from 0.2 to 0.3 keeps the old one.
  const bool keep = ambientView_ && layer && ambient_ && ambient_->kind == layer->kind &&
                    (layer->kind == WashLayer::Kind::video || ambient_->path == layer->path);
  if (!keep && ambientView_) {
    delete ambientView_;
    ambientView_ = nullptr;
  }
  ambient_ = layer;
  if (!layer) return;
  const auto session = container_.read(ambientVideoControllerProvider);
  if (!ambientView_) {
    if (layer->kind == WashLayer::Kind::video) {
      ambientView_ = new WashVideo(container_, session, look, this);
    } else {
      auto* picture = new WashPicture(look, this);
      picture->setPicture(QImage(layer->path));
      ambientView_ = picture;
    }
    ambientView_->setGeometry(rect());
    // Keeps the user's picture or video above the theme view, whichever of the two was made first.
    ambientView_->raise();
    ambientView_->show();
  } else if (auto* video = qobject_cast<WashVideo*>(ambientView_)) {
    video->setSession(session);
    video->setLook(look);
  } else if (auto* picture = qobject_cast<WashPicture*>(ambientView_)) {
    picture->setLook(look);
  }
}

void AppBackdropWash::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (themeView_) themeView_->setGeometry(rect());
  if (ambientView_) ambientView_->setGeometry(rect());
  // The plan takes the window width as an input, so a resize can add, drop or alter layers as well
  // as stretch them.
  follow();
}

}  // namespace nolvex
