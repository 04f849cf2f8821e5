// Shows the quick sheets over a timeline window, to look at them as a person would.
//
//   palette_harness --sheet palette|capture|shortcuts|kinds|links|stickers|voice|dayplan|
//                   adaptive|suggestions|focus|focus-custom|rewards|rewards-form|graph|files|
//                   viewer-pdf|viewer-image
//                   [--text TEXT] [--seconds N] --out sheet.png
//                                          renders offscreen at a fixed "now" and exits (the
//                                          sticker sheet over generated cached pictures; voice
//                                          capture hearing TEXT, N seconds into its recording)
//   palette_harness --live --support DIR [--sticker-host URL] [--voice-words TEXT]
//                                          a real window on the system clock: Ctrl+N quick
//                                          capture, Ctrl+K the palette, Ctrl+P the day plan,
//                                          Ctrl+F the focus picker, F1 the shortcuts, Ctrl+G the
//                                          knowledge graph, F3 the files, F2 the
//                                          stickers (fetched from URL, plain HTTP allowed on
//                                          127.0.0.1; a pick prints "picked NAME FILE"); with
//                                          voice words, a stand-in microphone and recogniser
//                                          that hears them
//   palette_harness --sticker-pictures DIR writes a generated picture for every sticker under
//                                          DIR at its path on the image host, and exits

#include "HarnessVoice.h"
#include "OverviewSeeds.h"
#include "HarnessWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "models/palette/Reward.h"
#include "models/task/ChecklistItem.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "platform/QtHttpClient.h"
#include "state/palette/ShortcutLines.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/stickers/StickerCache.h"
#include "support/WebpFixtures.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "utils/stickers/NotoAnimatedEmoji.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/RewardsSheet.h"
#include "widgets/palette/VoiceCapture.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {
namespace {

// The home screen's shortcut table as the sheet lists it: keys, description and group per line.
const char* const kShortcutTable = R"(Ctrl+N|New task, typed in plain language|Creating
Ctrl+F|Start a focus session|Creating
Ctrl+P|Plan today|Creating
Ctrl+D|Duplicate the selected task|Creating
Ctrl+Z|Undo|Editing
Ctrl+Shift+Z|Redo|Editing
Ctrl+Y|Redo (the other one)|Editing
Delete|Delete what's selected|Editing
Backspace|Delete what's selected|Editing
←|Nudge one grid step earlier|Moving
→|Nudge one grid step later|Moving
Shift+←|Nudge five steps earlier|Moving
Shift+→|Nudge five steps later|Moving
↑|Nudge a card up (board)|Moving
↓|Nudge a card down (board)|Moving
Shift+↑|Nudge a card up five (board)|Moving
Shift+↓|Nudge a card down five (board)|Moving
Ctrl+K|Search and commands|Getting around
Ctrl+G|Knowledge graph|Getting around
Ctrl+Shift+N|New unscheduled note|Creating
T|Back to today|Getting around
Ctrl+=|Zoom in|Getting around
Ctrl+−|Zoom out|Getting around
Esc|Deselect everything|Getting around)";

// Cuts the table at each newline and then at each bar into keys, description and group. Every row
// must hold two bars, since parts[1] and parts[2] are read unchecked. A newline at the end of the
// table would add an empty row with a single part and break that. The bytes are decoded as UTF-8
// because of the arrow keys and the minus sign.
std::vector<ShortcutLine> harnessShortcuts() {
  std::vector<ShortcutLine> lines;
  for (const QString& line : QString::fromUtf8(kShortcutTable).split(QLatin1Char('\n'))) {
    const QStringList parts = line.split(QLatin1Char('|'));
    lines.push_back({parts[0], parts[1], parts[2]});
  }
  return lines;
}

// The base set that the other task seeds build on. seedDayPlan finds "Standup" by its title, and
// seedSuggestions finds "Gym" and "Call the bank" the same way, so renaming one here quietly drops
// that part of their scene.
void seedTasks(TaskRepository& repo, const QDateTime& now) {
  const QStringList titles{"Standup", "Write the weekly report", "Lunch with Sam",
                           "Gym",     "Review pull requests",    "Call the bank"};
  for (int i = 0; i < titles.size(); ++i) {
    NewBlockOptions options;
    options.title = titles[i];
    // Hour-long tasks with an hour between them, spread around now. With now at 10:15 the first (i
    // = 0) starts four hours back at 06:15, the third at 10:15 itself, and the last (i = 5) six
    // hours ahead at 16:15.
    const QDateTime start = now.addSecs(3600 * (i * 2 - 4));
    // A task that cannot be created is reported and skipped, so the sheet still opens with the
    // others.
    if (auto made = repo.tasks().createBlock(start, start.addSecs(3600), options); !made) {
      printDiagnostic(QStringLiteral("could not seed a task"), made.error());
    }
  }
}

// For the day plan: two tasks of yesterday that did not happen, the first of today done, and ten
// tasks waiting in the tray.
void seedDayPlan(TaskRepository& repo, const QDateTime& now) {
  const QStringList missed{"Renew the passport", "Send the invoice to Dana"};
  for (int i = 0; i < missed.size(); ++i) {
    NewBlockOptions options;
    options.title = missed[i];
    // Counted from the same time yesterday: with now at 10:15, the first starts an hour earlier at
    // 09:15 and the second two hours later at 12:15, each half an hour long.
    const QDateTime start = now.addDays(-1).addSecs(3600 * (i * 3 - 1));
    const auto made = repo.tasks().createBlock(start, start.addSecs(1800), options);
    if (!made) {
      printDiagnostic(QStringLiteral("could not seed a missed task"), made.error());
      continue;
    }
    // The block has to exist first, because marking goes by the id that createBlock returned. The
    // outcome is dropped on purpose: a failure leaves the task unmarked and the rest of the
    // seeding goes on.
    static_cast<void>(repo.completion().markMissed(made->id));
  }
  // Reads back what seedTasks stored, so that must have run before. If the read fails, no task is
  // completed and the tray is still filled.
  if (const auto all = repo.tasks().getAllBlocks()) {
    for (const TaskBlock& task : *all) {
      if (task.title == QLatin1String("Standup"))
        static_cast<void>(repo.completion().complete(task.id));
    }
  }
  for (int i = 0; i < 10; ++i) {
    static_cast<void>(repo.tasks().createUnscheduled(QStringLiteral("Someday idea %1").arg(i + 1)));
  }
}

// For the suggestions: a history of finished tasks that favours the late afternoon, efforts for
// the rest of today's tasks, and two tasks that lapsed in April.
void seedSuggestions(TaskRepository& repo, AppDatabase& db, const QDateTime& now) {
  // Takes the task by value, edits that copy and writes the whole row back through the database,
  // not through the repository. The callers' loops can therefore hand in const references to
  // tasks.
  const auto change = [&db](TaskBlock task, const std::function<void(TaskBlock&)>& edit) {
    edit(task);
    if (auto written = db.upsertBlock(task.toCompanion()); !written) {
      printDiagnostic(QStringLiteral("could not seed a suggestion"), written.error());
    }
  };
  // Pairs of starting hour and number of finished tasks: six at 16:00, three at 12:00 and one at
  // 14:00, which is what tips the history towards the late afternoon.
  const std::pair<int, int> history[] = {{16, 6}, {12, 3}, {14, 1}};
  for (const auto& [hour, count] : history) {
    for (int i = 0; i < count; ++i) {
      // One task a day going backwards from yesterday, so no history lands on today. With now on
      // 10 June, the six tasks at 16:00 fall on 9 June back to 4 June.
      const QDateTime start(now.date().addDays(-1 - i), QTime(hour, 0));
      if (auto made = repo.tasks().createBlock(start, start.addSecs(1800)); made) {
        change(*made, [](TaskBlock& t) { t.state = QStringLiteral("completed"); });
      }
    }
  }
  // Gives two of seedTasks' tasks an effort by two different routes: "Gym" through its own
  // high-focus flag, "Call the bank" through a checklist item marked as low effort.
  if (const auto all = repo.tasks().getAllBlocks()) {
    for (const TaskBlock& task : *all) {
      if (task.title == QLatin1String("Gym"))
        change(task, [](TaskBlock& t) { t.highFocus = true; });
      if (task.title == QLatin1String("Call the bank")) {
        change(task, [](TaskBlock& t) {
          t.checklistJson =
              encodeChecklist({ChecklistItem{.id = QStringLiteral("s"),
                                             .text = QStringLiteral("Find the number"),
                                             .effort = TaskEffort::low}});
        });
      }
    }
  }
  const QStringList lapsed{"Learn to juggle", "Plan the garden"};
  for (int i = 0; i < lapsed.size(); ++i) {
    NewBlockOptions options;
    options.title = lapsed[i];
    // Fixed dates, not counted from now: 3 April for the first and 3 + 9 = 12 April for the
    // second. They lie in the past only because the rendered scene is set in June 2025.
    const QDateTime start(QDate(2025, 4, 3 + 9 * i), QTime(18, 0));
    if (auto made = repo.tasks().createBlock(start, start.addSecs(3600), options); made) {
      change(*made, [](TaskBlock& t) { t.state = QStringLiteral("missed"); });
    }
  }
}

// A generated animated picture for each sticker: a disc in a colour of its own with the first
// letters of its name.
QByteArray harnessStickerPicture(int index, const Sticker& sticker) {
  // Steps the hue by 47 degrees per sticker and wraps at 360, so index 0 gives 0, index 1 gives 47
  // and index 8 gives 376 - 360 = 16. As 47 and 360 share no factor, a hue comes back only after
  // 360 stickers, and neighbours look clearly different.
  const QColor colour = QColor::fromHsv((index * 47) % 360, 170, 235);
  const QStringList words = sticker.name.split(QLatin1Char(' '));
  QString glyph;
  // Collects one capital per word, of which the picture gets at most two: a name like "red heart"
  // becomes "RH", and a single word gives one letter.
  for (const QString& word : words) glyph += word.left(1).toUpper();
  return testing::animatedWebp(colour, glyph.left(2), 128, 4);
}

// Creates the missing parent folders, then replaces whatever the file held. False means the file
// would not open or took fewer bytes than given; a folder that could not be made shows up as a
// failed open.
bool writeHarnessFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Fills the sticker cache of a support folder, as if every picture had been fetched.
void cacheHarnessStickers(const QString& supportFolder) {
  const QString folder = QDir(supportFolder).filePath(QStringLiteral("stickers"));
  int index = 0;
  for (const Sticker& sticker : NotoAnimatedEmoji::all()) {
    // The file name comes from StickerCache itself, so the naming rule is not repeated here. A
    // failed write is passed over, and that sticker simply has no cached picture.
    writeHarnessFile(QDir(folder).filePath(StickerCache::name(sticker)),
                     harnessStickerPicture(index++, sticker));
  }
}

// Returns the process exit code. The first failed write ends the run with 1 and leaves the
// pictures written so far in place.
int writeStickerPictures(const QString& root) {
  int index = 0;
  for (const Sticker& sticker : NotoAnimatedEmoji::all()) {
    // The path of the sticker's address is appended to the root as it stands, so "/a/b.webp" under
    // "/tmp/p" becomes "/tmp/p/a/b.webp". A plain file server over that folder then answers the
    // same paths as the image host.
    if (!writeHarnessFile(root + sticker.url.path(), harnessStickerPicture(index++, sticker))) {
      printDiagnostic(QStringLiteral("could not write a sticker picture"), root);
      return 1;
    }
  }
  return 0;
}

// Reads the app folders at the moment of the call, so any override of appFoldersProvider has to be
// in place before this runs; otherwise the cache is built on other folders.
void useStickerHost(Container& container, const QUrl& host) {
  container.overrideWith(stickerCacheProvider,
                         std::make_shared<StickerCache>(std::make_shared<QtHttpClient>(),
                                                        container.read(appFoldersProvider),
                                                        StickerSource{host, {}, true}));
}

void showHarnessStickers(Container& container, QWidget* window) {
  showStickerPicker(container, window, [](const QString& file, const QString& name, auto done) {
    printf("picked %s %s\n", qPrintable(name), qPrintable(file));
    // Standard output is usually block buffered when it goes to a pipe, so without the flush a
    // script watching for the pick would see nothing until the process ends.
    fflush(stdout);
    done(Status::success());
  });
}

// Opens the sheet by its option name. A name that matches nothing opens nothing and leaves the
// bare timeline; the two viewer names pass through this way, and renderOnce opens them itself
// afterwards.
void openSheet(Container& container, QWidget* window, const QString& sheet) {
  if (sheet == QLatin1String("palette")) showCommandPalette(container, window);
  if (sheet == QLatin1String("capture")) showQuickCapture(container, window);
  if (sheet == QLatin1String("shortcuts")) showShortcutSheet(container, window);
  if (sheet == QLatin1String("kinds")) showBlockKindPicker(container, window, [](auto) {});
  if (sheet == QLatin1String("links")) showBlockLinkPicker(container, window, {}, [](auto) {});
  if (sheet == QLatin1String("stickers")) showHarnessStickers(container, window);
  if (sheet == QLatin1String("voice")) showVoiceCapture(container, window);
  if (sheet == QLatin1String("dayplan")) showDayPlan(container, window);
  if (sheet == QLatin1String("suggestions")) showEnergyReview(container, window);
  if (sheet == QLatin1String("adaptive")) {
    // The review needs a task to be about, and the last one in the list serves. With a failed read
    // or no tasks, no sheet opens.
    const auto all = container.read(taskRepositoryProvider)->tasks().getAllBlocks();
    if (all && !all->empty()) showAdaptiveReview(container, window, all->back());
  }
  if (sheet == QLatin1String("graph")) showLinkGraph(container, window);
  if (sheet == QLatin1String("files")) showFiles(container, window);
  // The prefix matches "focus-custom" too, so the picker is already open when the next check looks
  // for its scroll area. The rewards pair below works the same way.
  if (sheet.startsWith(QLatin1String("focus"))) showFocusTemplates(container, window);
  if (sheet == QLatin1String("focus-custom")) {
    // Scrolled to the user's own rhythm at the bottom of the list.
    if (auto* body = window->findChild<QScrollArea*>(QStringLiteral("FocusTemplateBody"))) {
      // The scroll bar only knows its range once the list has been laid out. Without these rounds
      // the maximum could still be 0 and the list would stay at the top.
      for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
      body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
    }
  }
  if (sheet.startsWith(QLatin1String("rewards"))) showRewards(container, window);
  if (sheet == QLatin1String("rewards-form")) {
    if (auto* rewards = window->findChild<RewardsSheet*>()) rewards->startAdding();
  }
}

// A balance of 60 points and three rewards, the last one beyond the balance.
void seedRewards(AppDatabase& db) {
  // The stats live in one row under a fixed key, so the upsert fills that row and does not add
  // another.
  AppStatsCompanion row = AppStatsCompanion::insert(QStringLiteral("singleton"));
  row.rewardPoints = 60;
  row.rewardsJson = Reward::encode({{QStringLiteral("r1"), QStringLiteral("Fancy coffee"), 20},
                                    {QStringLiteral("r2"), QStringLiteral("An episode"), 45},
                                    {QStringLiteral("r3"), QStringLiteral("An hour off"), 120}});
  if (const Status written = db.upsertAppStats(row); !written) {
    printDiagnostic(QStringLiteral("could not seed the rewards"), written.error());
  }
}

void useHarnessVoice(Container& container, const QString& words) {
  container.overrideWith(platformRegistryProvider, std::shared_ptr<const PlatformRegistry>(
                                                       harnessVoicePlatform({.words = words})));
}

// Runs the event loop for a while of real time, for what arrives on timers.
void runHarnessLoopFor(int ms) {
  QEventLoop loop;
  // processEvents returns as soon as nothing is pending and so does not wait for a timer that is
  // still to fire; this nested loop does wait. It runs on real time, whatever the FixedClock says.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Puts the text into the first PaletteField found under the window and emits its changed signal by
// hand, so listeners react without real key presses. With no field or no text it does nothing, and
// the sheet keeps its opening state.
void typeInto(QWidget* window, const QString& text) {
  auto* field = window->findChild<PaletteField*>();
  if (!field || text.isEmpty()) return;
  field->edit()->setText(text);
  emit field->changed(text);
}

int renderOnce(const QCommandLineParser& args) {
  // Declared before the container so that it is destroyed after it: the folder is removed only
  // once the container, which works with files inside it, is gone.
  QTemporaryDir root;
  Container container;
  // A constant moment keeps dates, times and the now-dependent seeds the same from run to run, so
  // pictures can be compared.
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 15));
  useHarnessPlanner(container, root.path(), now);
  const bool voice = args.value("sheet") == QLatin1String("voice");
  // Kept here as a FixedClock because the provider hands it out only as a const Clock, and the
  // voice branch below has to move it forward.
  auto clock = std::make_shared<FixedClock>(now);
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  if (voice) useHarnessVoice(container, args.value("text"));
  container.set(shortcutLinesProvider, harnessShortcuts());
  // All seeding happens before the window is built, so the timeline and the sheet start from
  // complete data. The day plan and suggestion seeds look up these tasks and must come after them.
  seedTasks(*container.read(taskRepositoryProvider), now);
  if (args.value("sheet") == QLatin1String("dayplan")) {
    seedDayPlan(*container.read(taskRepositoryProvider), now);
  }
  if (args.value("sheet") == QLatin1String("suggestions")) {
    seedSuggestions(*container.read(taskRepositoryProvider), *container.read(databaseProvider),
                    now);
  }
  if (args.value("sheet") == QLatin1String("graph")) {
    seedGraphNotes(*container.read(taskRepositoryProvider), now);
  }
  if (args.value("sheet") == QLatin1String("files")) {
    seedKeptFiles(*container.read(taskRepositoryProvider), now, root.path());
  }
  if (args.value("sheet").startsWith(QLatin1String("rewards"))) {
    seedRewards(*container.read(databaseProvider));
  }
  if (args.value("sheet") == QLatin1String("stickers")) {
    cacheHarnessStickers(*RootedAppFolders(root.path()).applicationSupport());
    useStickerHost(container, QUrl());  // offline: only what is cached shows
  }
  QWidget* window = timelineWindow(container, QStringLiteral("Nolvex palette harness"));
  // Has to be set before show(). The window then goes through showing and layout as usual but
  // never appears on the screen.
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->show();
  // Handling one event can post others, such as layout requests, so several rounds are run to let
  // the timeline settle before a sheet opens over it.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  openSheet(container, window, args.value("sheet"));
  if (args.value("sheet") == QLatin1String("viewer-pdf")) {
    showFileViewer(container, window, writeSamplePdf(root.path()));
    // Gives the PDF viewer real time to get its page ready; the event rounds before the grab would
    // not wait for work that finishes later.
    runHarnessLoopFor(800);
  }
  if (args.value("sheet") == QLatin1String("viewer-image")) {
    showFileViewer(container, window, writeSamplePicture(root.path()));
  }
  if (args.value("sheet") == QLatin1String("graph")) {
    // The graph needs its layout before the pointer can be placed over one of its notes.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    hoverGraphNote(window);
  }
  if (args.value("sheet") == QLatin1String("files")) runHarnessLoopFor(500);
  // Decided by what is on screen: voice capture has already received --text as the words it hears,
  // while any other sheet gets the text typed into its field.
  if (auto* capture = window->findChild<VoiceCapture*>()) {
    runHarnessLoopFor(500);
    // The recording must have begun before the clock jumps, or the jump would not count towards
    // its length; hence the half second of event loop first. With --seconds 75 the clock goes from
    // 10:15:00 to 10:16:15, and calling tick() makes the sheet take up the new time at once. Text
    // that is not a number counts as 0.
    clock->advanceSeconds(args.value("seconds").toInt());
    capture->tick();
  } else {
    typeInto(window, args.value("text"));
  }
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  // Grabs the window together with its child widgets, so a sheet shows up because it sits inside
  // the window. The file name's extension picks the format; without --out the save fails and the
  // exit code is 1.
  if (!window->grab().save(args.value("out"))) {
    printDiagnostic(QStringLiteral("could not write the picture"), args.value("out"));
    return 1;
  }
  return 0;
}

int runLive(QApplication& app, const QCommandLineParser& args) {
  Container container;
  // Must come before useStickerHost, which reads these folders. Nothing is seeded in this mode, so
  // the window shows what the support folder already holds.
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(args.value("support"))));
  // Answers the theme fetch at once with an empty result, so the live window makes no request for
  // remote themes.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  container.set(shortcutLinesProvider, harnessShortcuts());
  if (args.isSet("sticker-host")) useStickerHost(container, QUrl(args.value("sticker-host")));
  if (args.isSet("voice-words")) useHarnessVoice(container, args.value("voice-words"));
  QWidget* window = timelineWindow(container, QStringLiteral("Nolvex palette harness"));
  // The window is both the shortcut's parent and the connection's context, so the two go away with
  // it. The handlers hold the container and the window pointer by reference, which works because
  // both are locals that outlast the event loop.
  auto bind = [&](const QKeySequence& keys, auto open) {
    QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, open);
  };
  bind(QKeySequence(QStringLiteral("Ctrl+N")), [&] { showQuickCapture(container, window); });
  bind(QKeySequence(QStringLiteral("Ctrl+K")), [&] { showCommandPalette(container, window); });
  bind(QKeySequence(QStringLiteral("Ctrl+P")), [&] { showDayPlan(container, window); });
  bind(QKeySequence(Qt::Key_F1), [&] { showShortcutSheet(container, window); });
  bind(QKeySequence(Qt::Key_F2), [&] { showHarnessStickers(container, window); });
  bind(QKeySequence(QStringLiteral("Ctrl+G")), [&] { showLinkGraph(container, window); });
  bind(QKeySequence(Qt::Key_F3), [&] { showFiles(container, window); });
  bind(QKeySequence(QStringLiteral("Ctrl+F")), [&] { showFocusTemplates(container, window); });
  window->show();
  window->activateWindow();
  const int code = app.exec();
  // The window is deleted by hand while the container still exists, as its widgets were built on
  // it; the container goes only when the function returns.
  delete window;
  return code;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Fonts can be registered only once the QApplication exists, and they must be in place before
  // any widget or picture draws text.
  nolvex::registerBundledFonts();
  nolvex::installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"sheet", "Sheet to open.", "name", "palette"},
                   {"text", "Text typed into its field, or heard by voice capture.", "text"},
                   {"seconds", "How long voice capture has been recording.", "n", "0"},
                   {"voice-words", "Words the live window's stand-in recogniser hears.", "text"},
                   {"out", "PNG to write.", "file"},
                   {"live", "Run a real window."},
                   {"support", "Application-support folder of the live window.", "dir"},
                   {"sticker-host", "Image host of the live window's stickers.", "url"},
                   {"sticker-pictures", "Folder to write every sticker's picture into.", "dir"}});
  args.process(app);
  // Checked first, so it wins over --live and --sheet, and it returns without building a window or
  // a container.
  if (args.isSet("sticker-pictures")) {
    return nolvex::writeStickerPictures(args.value("sticker-pictures"));
  }
  // With --live the --sheet, --text, --seconds and --out options are ignored. With no mode option
  // at all, the command palette is rendered, as that is the default sheet.
  return args.isSet("live") ? nolvex::runLive(app, args) : nolvex::renderOnce(args);
}
