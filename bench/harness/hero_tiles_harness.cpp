// Renders the dashboard's summary and writing tiles over a coloured backdrop to look at them:
// now and next, the trend and activity grid, a list of recent activity, then the daily note in
// checklist mode, the tray, two pins (one rolled up) and the habits, all from a seeded planner.
//
//   hero_tiles_harness [--out OUT.png]
//   Without --out the sheet opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QUuid>

#include "HarnessSettle.h"
#include "HeroSheetBackdrop.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/task/ChecklistItem.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/DailyNoteTile.h"
#include "widgets/hero/HeroTileContent.h"

namespace {

using namespace nolvex;

constexpr double kSheetTileSigma = 6;

// Forty days of finished work, two daily habits (one kept, one patchy), today's plan, the tray,
// two pins and today's checklist.
void seedPlanner(TaskRepository& repo, FixedClock& clock, const QDateTime& now) {
  const QDate today = now.date();
  for (int back = 40; back >= 1; --back) {
    const QDate day = today.addDays(-back);
    // Gives an uneven but repeatable history: from 40 days back the counts run 0, 3, 1, 4, 2 and
    // then start over, so every fifth day is empty.
    const int done = (back * 7) % 5;
    for (int i = 0; i < done; ++i) {
      // Hour-long blocks start at 9, 11, 13 and 15 at the latest, so they never overlap. Each is
      // completed 50 minutes in.
      const QDateTime start(day, QTime(9 + 2 * i, 0));
      auto made = repo.tasks().createBlock(start, start.addSecs(3600),
                                           {.title = QStringLiteral("Work block %1").arg(i + 1)});
      if (!made) continue;
      clock.set(start.addSecs(3000));
      static_cast<void>(repo.completion().complete(made.value().id));
    }
    for (const auto& [title, keptEvery] : {std::pair{"Morning run", 1}, std::pair{"Stretch", 3}}) {
      const QDateTime start(day, QTime(7, 0));
      auto habit = repo.tasks().createBlock(
          start, start.addSecs(1800), {.title = QString::fromLatin1(title), .trackId = "habits"});
      if (!habit) continue;
      static_cast<void>(repo.fields().setTags(habit.value().id, {QStringLiteral("habit")}));
      // Any number % 1 is 0, so the run is kept every day; the stretch is kept when back is 39, 36
      // and so on down to 3, 13 days of 40. Missed days still have their tagged block, just not
      // completed.
      if (back % keptEvery == 0) {
        clock.set(start.addSecs(1500));
        static_cast<void>(repo.completion().complete(habit.value().id));
      }
    }
  }
  // The loop leaves the clock at 7:25 yesterday, the last kept run, so it has to return to now
  // before today's entries are made.
  clock.set(now);
  // Runs from 9:30 to 11:00, around main's fixed 10:00, so one task is under way and lunch at
  // 13:00 is still to come.
  const QDateTime current(today, QTime(9, 30));
  static_cast<void>(repo.tasks().createBlock(
      current, current.addSecs(5400), {.title = QStringLiteral("Write the quarterly report")}));
  const QDateTime lunch(today, QTime(13, 0));
  static_cast<void>(repo.tasks().createBlock(lunch, lunch.addSecs(3600),
                                             {.title = QStringLiteral("Lunch with Sam")}));
  for (const char* title : {"Call the plumber", "Book train tickets", "Renew passport"}) {
    static_cast<void>(repo.tasks().createUnscheduled(QString::fromLatin1(title)));
  }
  MarkerStore& markers = repo.markers();
  if (auto pin = markers.addPin(QStringLiteral("Ideas for the garden: herbs by the door, a "
                                               "bench under the plum tree."))) {
    static_cast<void>(pin);
  }
  if (auto pin = markers.addPin(QStringLiteral("Wi-Fi code for guests"), 0xFF34D399)) {
    static_cast<void>(markers.setPinCollapsed(pin.value().id, true));
  }
  QList<ChecklistItem> items;
  for (const auto& [text, done] : {std::pair{"Water the plants", true},
                                   std::pair{"Send the invoice", false}}) {
    ChecklistItem item;
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.text = QString::fromLatin1(text);
    item.done = done;
    items.append(item);
  }
  static_cast<void>(markers.setDailyNoteChecklist(items, QDateTime(today, QTime(0, 0))));
}

// Builds the placement by hand instead of taking it from a saved layout. The parent owns the tile.
// Sizing it here, before the window is shown, lets main read its width straight away to place the
// next one.
HeroTileContent* placeTile(Container& container, HeroTile tile, QWidget* parent, QPoint at) {
  HeroTilePlacement placement;
  placement.tile = tile;
  placement.state = HeroTileState::full;
  auto* content = new HeroTileContent(container, placement, parent);
  content->move(at);
  content->adjustSize();
  return content;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the sheet to this PNG instead of keeping it open.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  const QDateTime now(QDate::currentDate(), QTime(10, 0));
  // Kept as a FixedClock so that seedPlanner can move it; the container shares the same object as
  // a const Clock.
  auto clock = std::make_shared<FixedClock>(now);
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  // Seeding comes before the tiles are built, so they find a filled planner from the start.
  seedPlanner(*container.read(taskRepositoryProvider), *clock, now);

  HeroSheetBackdrop window(std::vector<double>{kSheetTileSigma});
  window.setWindowTitle(QStringLiteral("Dashboard summary and writing tiles"));
  const int top = 16;
  auto* nowNext = placeTile(container, HeroTile::nowNext, &window, {16, top});
  int x = 16 + nowNext->width() + 16;
  for (HeroTile tile : {HeroTile::trend, HeroTile::heatmap, HeroTile::activity}) {
    auto* placed = placeTile(container, tile, &window, {x, top});
    x += placed->width() + 16;
  }
  const int firstRowWidth = x;
  // The first row has 200 px before the second begins; a taller tile there would run into it.
  int rowTop = top + 200;
  x = 16;
  for (HeroTile tile :
       {HeroTile::dailyNote, HeroTile::unscheduled, HeroTile::pins, HeroTile::habits}) {
    auto* placed = placeTile(container, tile, &window, {x, rowTop});
    // The grid gives the habits tile its cells' width; alone it would shrink to its minimum.
    if (tile == HeroTile::habits) placed->resize(300, placed->height());
    // Runs after the habits tile is resized, so its 300 px count towards the window's width.
    x += placed->width() + 16;
  }
  window.resize(std::max(x, firstRowWidth), 640);
  window.show();
  settleHarness(300);
  // The note sits inside the HeroTileContent that placeTile returns, so it's looked up from the
  // window. The second settle lets the switch to the checklist show before the grab.
  for (auto* note : window.findChildren<DailyNoteTile*>()) note->setChecklistMode(true);
  settleHarness(300);
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
