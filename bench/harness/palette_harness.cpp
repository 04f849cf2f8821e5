// Shows the quick sheets over a timeline window, to look at them as a person would.
//
//   palette_harness --sheet palette|capture|shortcuts|kinds|links|pending [--text TEXT]
//                   --out sheet.png        renders offscreen at a fixed "now" and exits
//   palette_harness --live --support DIR   a real window on the system clock: Ctrl+N quick
//                                          capture, Ctrl+K the palette, F1 the shortcuts

#include "HarnessWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QKeySequence>
#include <QShortcut>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "data/DatabaseProvider.h"
#include "platform/PlatformCells.h"
#include "state/palette/ShortcutLines.h"
#include "state/repository/TaskRepository.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PaletteOverlay.h"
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

std::vector<ShortcutLine> harnessShortcuts() {
  std::vector<ShortcutLine> lines;
  for (const QString& line : QString::fromUtf8(kShortcutTable).split(QLatin1Char('\n'))) {
    const QStringList parts = line.split(QLatin1Char('|'));
    lines.push_back({parts[0], parts[1], parts[2]});
  }
  return lines;
}

void seedTasks(TaskRepository& repo, const QDateTime& now) {
  const QStringList titles{"Standup", "Write the weekly report", "Lunch with Sam",
                           "Gym",     "Review pull requests",    "Call the bank"};
  for (int i = 0; i < titles.size(); ++i) {
    NewBlockOptions options;
    options.title = titles[i];
    const QDateTime start = now.addSecs(3600 * (i * 2 - 4));
    if (auto made = repo.createBlock(start, start.addSecs(3600), options); !made) {
      printDiagnostic(QStringLiteral("could not seed a task"), made.error());
    }
  }
}

void openSheet(Container& container, QWidget* window, const QString& sheet) {
  if (sheet == QLatin1String("palette")) showCommandPalette(container, window);
  if (sheet == QLatin1String("capture")) showQuickCapture(container, window);
  if (sheet == QLatin1String("shortcuts")) showShortcutSheet(container, window);
  if (sheet == QLatin1String("kinds")) showBlockKindPicker(container, window, [](auto) {});
  if (sheet == QLatin1String("links")) showBlockLinkPicker(container, window, {}, [](auto) {});
  if (sheet == QLatin1String("pending")) {
    showPendingArea(container, window, QStringLiteral("Voice capture"), QStringLiteral("mic"));
  }
}

void typeInto(QWidget* window, const QString& text) {
  auto* field = window->findChild<PaletteField*>();
  if (!field || text.isEmpty()) return;
  field->edit()->setText(text);
  emit field->changed(text);
}

int renderOnce(const QCommandLineParser& args) {
  QTemporaryDir root;
  Container container;
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 15));
  useHarnessPlanner(container, root.path(), now);
  container.set(shortcutLinesProvider, harnessShortcuts());
  seedTasks(*container.read(taskRepositoryProvider), now);
  QWidget* window = timelineWindow(container, QStringLiteral("Nolvex palette harness"));
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->show();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  openSheet(container, window, args.value("sheet"));
  typeInto(window, args.value("text"));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  if (!window->grab().save(args.value("out"))) {
    printDiagnostic(QStringLiteral("could not write the picture"), args.value("out"));
    return 1;
  }
  return 0;
}

int runLive(QApplication& app, const QCommandLineParser& args) {
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(args.value("support"))));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  container.set(shortcutLinesProvider, harnessShortcuts());
  QWidget* window = timelineWindow(container, QStringLiteral("Nolvex palette harness"));
  auto bind = [&](const QKeySequence& keys, auto open) {
    QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, open);
  };
  bind(QKeySequence(QStringLiteral("Ctrl+N")), [&] { showQuickCapture(container, window); });
  bind(QKeySequence(QStringLiteral("Ctrl+K")), [&] { showCommandPalette(container, window); });
  bind(QKeySequence(Qt::Key_F1), [&] { showShortcutSheet(container, window); });
  window->show();
  window->activateWindow();
  const int code = app.exec();
  delete window;
  return code;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  nolvex::registerBundledFonts();
  nolvex::installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"sheet", "Sheet to open.", "name", "palette"},
                   {"text", "Text typed into its field.", "text"},
                   {"out", "PNG to write.", "file"},
                   {"live", "Run a real window."},
                   {"support", "Application-support folder of the live window.", "dir"}});
  args.process(app);
  return args.isSet("live") ? nolvex::runLive(app, args) : nolvex::renderOnce(args);
}
