// Shows the inspector's header and its small rows in a window, to look at them as a person would.
//
//   inspector_header_harness --scene header|colors|series|navigator [--width PX] [--out OUT.png]
//     header:    a task with an icon, tags and the focus flag on, in a panel PX wide (800)
//     colors:    the colour swatch row with the "Custom color" dialog open
//     series:    a task of a 12-instance series with its weekday bars and its routine card
//     navigator: a task on a page two levels deep, with the outline menu open
//   Without --out the window stays open; --menu then opens the outline menu after 1.5 s. With
//   --out the navigator scene draws the open menu over the window where it pops up.

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "HarnessWindow.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "state/repository/HabitStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/ColorPickerRow.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/inspector/OutlineButton.h"
#include "widgets/inspector/PageNavigator.h"

namespace {

using namespace nolvex;

QString headerScene(TaskRepository& repo, const QDateTime& now) {
  const QDateTime start = now.addSecs(3600);
  const QString id =
      repo.tasks().createBlock(start, start.addSecs(3600), {.title = "Quarterly review"})->id;
  (void)repo.fields().setIcon(id, QString::fromUtf8("\U0001F4CA"));
  (void)repo.fields().setTags(id, {"finance", "team"});
  (void)repo.fields().setHighFocus(id, true);
  (void)repo.pages().addPage(id);
  // Without a page-title block on the page, the header shows the title itself.
  (void)repo.pages().setPageBlocks(id, 1, {});
  return id;
}

QString seriesScene(Container& container, TaskRepository& repo, const QDateTime& now) {
  const QStringList states{"completed", "completed", "missed", "completed", "partial",
                           "completed", "cancelled", "completed", "missed", "completed",
                           "upcoming",  "upcoming"};
  QStringList ids;
  for (int i = 0; i < states.size(); ++i) {
    const QDateTime start = now.addDays(i - 9).addSecs(-3600 * 3);
    TaskBlock row = *repo.tasks().createBlock(start, start.addSecs(1800), {.title = "Morning run"});
    row.recurrenceId = QStringLiteral("run-series");
    row.state = states[i];
    (void)container.read(databaseProvider)->upsertBlock(row.toCompanion());
    ids << row.id;
  }
  (void)repo.habits().createStack(QStringLiteral("Morning routine"), {ids[10], ids[9], ids[8]});
  return ids[10];
}

QString navigatorScene(TaskRepository& repo, const QDateTime& now) {
  const QDateTime start = now.addSecs(3600);
  const QString id = repo.tasks().createBlock(start, start.addSecs(3600), {.title = "Trip"})->id;
  (void)repo.pages().addPage(id);      // 2
  (void)repo.pages().addPage(id, 2);   // 3 under 2
  (void)repo.pages().addPage(id, 3);   // 4 under 3
  (void)repo.pages().addPage(id);      // 5
  (void)repo.pages().addPage(id, 2);   // 6 under 2
  (void)repo.pages().setPageDescription(id, 2, QStringLiteral("# Getting there"));
  (void)repo.pages().setPageDescription(id, 3, QStringLiteral("Trains and connections"));
  (void)repo.pages().setPageDescription(id, 4, QStringLiteral("Night train to Vienna"));
  (void)repo.pages().setPageDescription(id, 5, QStringLiteral("Packing list"));
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"scene", "header, colors, series or navigator.", "scene", "header"},
                   {"width", "The window's width.", "px", "800"},
                   {"menu", "Open the outline menu (navigator)."},
                   {"out", "Render the window to this PNG.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 30));
  useHarnessPlanner(container, support.path(), now);
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  const QString scene = args.value("scene");

  QWidget window;
  window.setWindowTitle(QStringLiteral("Inspector header"));
  window.resize(args.value("width").toInt(), scene == QStringLiteral("colors") ? 560 : 640);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);

  InspectorPanel* panel = nullptr;
  ColorPickerRow* colors = nullptr;
  if (scene == QStringLiteral("colors")) {
    layout->setContentsMargins(24, 24, 24, 24);
    colors = new ColorPickerRow(container, 0xFF4C8BF5, [](QRgb) {}, {}, &window);
    layout->addWidget(colors);
    layout->addStretch(1);
  } else {
    const QString id = scene == QStringLiteral("series")      ? seriesScene(container, repo, now)
                       : scene == QStringLiteral("navigator") ? navigatorScene(repo, now)
                                                              : headerScene(repo, now);
    panel = new InspectorPanel(container, id, &window);
    layout->addWidget(panel);
    if (scene == QStringLiteral("navigator")) panel->goToPage(4);
  }
  window.show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (panel) panel->rebuild();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (colors) colors->buttons().last()->click();
  if (scene == QStringLiteral("navigator") && panel && args.isSet("menu")) {
    QTimer::singleShot(1500, panel, [panel] { panel->navigator()->outline()->openMenu(); });
  }
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (args.isSet("out") && scene == QStringLiteral("navigator") && panel) {
    // The window with the open menu drawn over it where it pops up.
    OutlineMenu* menu = panel->navigator()->outline()->openMenu();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    return shot.save(args.value("out")) ? 0 : 1;
  }
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
