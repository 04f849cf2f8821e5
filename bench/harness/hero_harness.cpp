// Renders the dashboard's tiles to look at them: a lone frosted timer pill, an icon tile and the
// show-up tile over a coloured backdrop, then a 1328 × 300 canvas with three pills (one
// selected) and the dock of hidden tiles below it. With --carry the middle pill is held by a
// long press, so the alignment grid and the carried look show.
//
//   hero_harness [--out OUT.png] [--carry]
//   Without --out the sheet opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTemporaryDir>

#include "HarnessSettle.h"
#include "HeroSheetBackdrop.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroGrid.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/PlacedTile.h"
#include "widgets/hero/TimerPill.h"

namespace {

using namespace nolvex;

// main passes these three to the backdrop as one list, in the order tile, pill, dock, before any
// tile exists.
constexpr double kSheetTileSigma = 6;
constexpr double kSheetPillSigma = 4.5;
constexpr double kSheetDockSigma = 14;

}  // namespace

// The container gets its overrides first, then the layout is saved, and only then are the widgets
// built, since they take their state from the container. Selection and carry follow once the
// window is shown. The exit code is 1 if the layout or the PNG can't be saved.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the sheet to this PNG instead of keeping it open.", "png"},
                   {"carry", "Hold the middle pill, as a long press does."}});
  args.process(app);
  // Declared before the container and so destroyed after it: the folder is removed only once the
  // container is gone.
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  // Answers at once with an empty result, so the sheet doesn't wait for a download.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
  // 1328 is also the width given to the scroll area and the dock below. Change them together, or
  // the tiles are placed for another width than the one shown.
  const HeroLayout shown = HeroLayout::defaults().autoPlace({}, 1328);
  if (!settings.setHeroLayout(shown)) return 1;

  HeroSheetBackdrop window(std::vector<double>{kSheetTileSigma, kSheetPillSigma, kSheetDockSigma});
  window.setWindowTitle(QStringLiteral("Dashboard tiles"));

  auto* pill = new TimerPill(container, &window);
  pill->move(24, 12);
  HeroTilePlacement icon;
  icon.tile = HeroTile::level;
  icon.state = HeroTileState::icon;
  auto* iconTile = new HeroTileContent(container, icon, &window);
  iconTile->move(220, 20);
  HeroTilePlacement showUp;
  showUp.tile = HeroTile::companion;
  showUp.state = HeroTileState::full;
  auto* showUpTile = new HeroTileContent(container, showUp, &window);
  showUpTile->move(340, 20);

  auto* area = new QScrollArea(&window);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  // setWidget turns on background filling for the grid, which would hide the backdrop. The last
  // selector reaches the grid, a grandchild of the scroll area; the viewport between them isn't
  // matched, so its own filling is switched off separately.
  area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  area->viewport()->setAutoFillBackground(false);
  auto* grid = new HeroGrid(container);
  grid->setAttribute(Qt::WA_TranslucentBackground);
  area->setWidget(grid);
  area->setGeometry(16, 140, 1328, 300);

  auto* dock = new HeroDock(container, shown.docked(), &window);
  dock->setGeometry(16, 450, 1328, dock->sizeHint().height());

  window.resize(1360, 530);
  window.show();
  settleHarness(200);
  container.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::timer));
  settleHarness(100);
  if (args.isSet("carry")) {
    if (PlacedTile* held = grid->tileOf(HeroTile::dailyStreak)) {
      const QPointF inside(60, 40);
      const QPointF pressedAt = held->mapToGlobal(inside);
      QMouseEvent press(QEvent::MouseButtonPress, inside, pressedAt, Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      // No release is sent afterwards, so the tile is still held when the sheet is grabbed. The
      // pause of 700 gives the long press its time before the pointer moves from (60, 40) to (100,
      // 70).
      QApplication::sendEvent(held, &press);
      settleHarness(700);
      const QPointF moved = inside + QPointF(40, 30);
      QMouseEvent move(QEvent::MouseMove, moved, pressedAt + QPointF(40, 30), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(held, &move);
      settleHarness(300);
    }
  }
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
