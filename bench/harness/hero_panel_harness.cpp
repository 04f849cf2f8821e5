// Shows the dashboard panel at 1360 × 360 to look at it: the pack's cloudKingdom scene behind
// the default tiles, the dock handle at the bottom and the panel buttons at the top right once
// the pointer comes near. With --marble the theme background is off and the marble shows; with
// --buttons the buttons show as if hovered; with --dock the dock is open; --tint tints the
// backdrop (on the marble, where OpenGL serves, a second shader pass tints an offscreen picture).
//
//   hero_panel_harness [--out OUT.png] [--marble] [--buttons] [--dock] [--tint]
//   Without --out the panel opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include "HarnessSettle.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/ambience/AmbienceCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/hero/HeroPanelContent.h"

namespace {

using namespace nolvex;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the panel to this PNG instead of keeping it open.", "png"},
                   {"marble", "Turn the theme background off."},
                   {"buttons", "Show the panel buttons as the pointer near them does."},
                   {"dock", "Open the dock."},
                   {"tint", "Tint the backdrop: hue 120, saturation 1.4, opacity 0.6."}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  // The Cloud Kingdom pack with its painted scene in place of its picture.
  ThemePack pack = themePackById(QStringLiteral("cloudkingdom"));
  pack.backdrop.image.reset();
  pack.backdrop.liveScene = LiveSceneKind::cloudKingdom;
  container.overrideWith(activeThemePackProvider, pack);
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
  AmbientTuningChanges look{.useThemeBackground = !args.isSet("marble")};
  if (args.isSet("tint")) {
    look.opacity = 0.6;
    look.hue = 120;
    look.saturation = 1.4;
  }
  if (!settings.setAmbientTuning(AmbientTuning::defaults().copyWith(look))) {
    return 1;
  }
  if (!settings.setHeroLayout(HeroLayout::defaults())) return 1;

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
  if (args.isSet("buttons")) panel->contentLayer()->setButtonsHovered(true);
  if (args.isSet("dock")) container.set(heroDockOpenProvider, true);
  settleHarness(600);
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
