// Shows the dashboard panel at 1360 × 360 to look at it: the pack's cloudKingdom scene behind
// the default tiles, the dock handle at the bottom and the panel buttons at the top right once
// the pointer comes near. With --marble the theme background is off and the marble shows; with
// --buttons the buttons show as if hovered; with --dock the dock is open; --tint tints the
// backdrop (on the marble, where OpenGL serves, a second shader pass tints an offscreen picture);
// --overlap lays two tiles under the dock's bar and drops a third onto a fourth, so that the dock
// and the upper tile blur the tiles under them (it opens the dock); --pack shows another built-in
// pack (a dark one shows the glass most clearly), its painted scene in place of its picture;
// --video plays a clip through the real media player (no sound) under the tiles, whose glass then
// shows the overlay's frames. --clock STYLE shows the idle clock in that face ("glass",
// "minimal", "editorial", "bold") with its control row and a focus session's note; --clock-at
// HH:MM sets the time it shows.
//
//   hero_panel_harness [--out OUT.png] [--marble] [--buttons] [--dock] [--tint] [--overlap]
//                      [--pack ID] [--video CLIP] [--clock STYLE [--clock-at HH:MM]]
//   Without --out the panel opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QEnterEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include "HarnessSettle.h"
#include "audio/MpvMediaPlayer.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/ambience/AmbienceCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/media/MediaCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/IdleClock.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/hero/HeroPanelContent.h"
#include "widgets/home/HeroClockOverlay.h"

namespace {

using namespace nolvex;

// The default pills and two more tiles: the timer and the focused tile reach down under the
// dock's bar, the task streaks lie over the daily streak.
HeroLayout overlappingLayout() {
  HeroLayout layout = HeroLayout::defaults().setState(HeroTile::focused, HeroTileState::full);
  const std::pair<HeroTile, QPoint> places[] = {{HeroTile::timer, {560, 236}},
                                                {HeroTile::focused, {740, 170}},
                                                {HeroTile::dailyStreak, {80, 40}},
                                                {HeroTile::taskStreaks, {150, 70}}};
  for (auto& placement : layout.tiles) {
    for (const auto& [tile, at] : places) {
      if (placement.tile != tile) continue;
      placement.x = at.x();
      placement.y = at.y();
    }
  }
  return layout;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions(
      {{"out", "Render the panel to this PNG instead of keeping it open.", "png"},
       {"marble", "Turn the theme background off."},
       {"buttons", "Show the panel buttons as the pointer near them does."},
       {"dock", "Open the dock."},
       {"tint", "Tint the backdrop: hue 120, saturation 1.4, opacity 0.6."},
       {"overlap", "Lay tiles under the open dock and one tile onto another."},
       {"pack", "The built-in theme pack to show (cloudkingdom).", "id", "cloudkingdom"},
       {"video", "Play this clip in the media overlay.", "clip"},
       {"clock", "Show the idle clock in this face.", "style"},
       {"clock-at", "The time the clock shows.", "HH:MM", "10:10"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  if (args.isSet("clock")) {
    const QTime time = QTime::fromString(args.value("clock-at"), QStringLiteral("HH:mm"));
    container.overrideWith(clockProvider,
                           std::shared_ptr<const Clock>(std::make_shared<FixedClock>(
                               QDateTime(QDate::currentDate(), time))));
  }
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  if (args.isSet("video")) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
    container.overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  }
  // The pack with its painted scene in place of its picture.
  ThemePack pack = themePackById(args.value("pack"));
  if (pack.backdrop.liveScene) pack.backdrop.image.reset();
  container.overrideWith(activeThemePackProvider, pack);
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
  AmbientTuningChanges look{.useThemeBackground = !args.isSet("marble")};
  if (args.isSet("clock")) look.clockStyle = args.value("clock");
  if (args.isSet("tint")) {
    look.opacity = 0.6;
    look.hue = 120;
    look.saturation = 1.4;
  }
  if (!settings.setAmbientTuning(AmbientTuning::defaults().copyWith(look))) {
    return 1;
  }
  if (!settings.setHeroLayout(args.isSet("overlap") ? overlappingLayout()
                                                    : HeroLayout::defaults())) {
    return 1;
  }

  // The panel is see-through where its backdrop is: it stands in a plain window, as in the app.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Dashboard panel"));
  QPalette ground = window.palette();
  ground.setColor(QPalette::Window, QColor::fromRgba(pack.colorsOrDefault().background));
  window.setPalette(ground);
  window.setAutoFillBackground(true);
  auto* panel = new HeroPanel(container, 830, &window);
  panel->setGeometry(0, 0, 1360, 360);
  window.resize(1360, 360);
  window.show();
  settleHarness(600);
  if (args.isSet("video")) {
    MediaPlayerController& media = container.read(mediaPlayerControllerProvider);
    media.openFiles({QFileInfo(args.value("video")).absoluteFilePath()});
    media.playPause();
  }
  if (args.isSet("buttons")) panel->contentLayer()->setButtonsHovered(true);
  if (args.isSet("dock") || args.isSet("overlap")) container.set(heroDockOpenProvider, true);
  if (args.isSet("clock")) {
    container.read(timerProvider).start();
    showTopPanelClock(container);
    settleHarness(600);
    // The pointer over the clock shows its control row.
    if (HeroClockOverlay* clock = panel->clock()) {
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QCoreApplication::sendEvent(clock, &enter);
    }
  }
  settleHarness(600);
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
