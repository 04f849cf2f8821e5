// Shows a task page's description editor at 440 px wide over the theme's background, to look at
// its writing look as a person would.
//
//   description_harness [--face edit|preview|menu|typed|mention|mention-empty] [--font ID]
//                       [--out OUT.png]
//     edit:    a page with a heading, a bullet, a ticked to-do, a quote, bold, highlight and code,
//              the field focused (markers dimmed)
//     preview: the same page in preview (no markers)
//     menu:    the writing-font menu open (rendered: drawn beside the editor)
//     typed:   an empty task to type into; each stored description is printed as it reaches
//              the database, with the undo label
//     mention: "see [[bud" typed among eight matching tasks (one a note): the link bar with
//              six rows, a separator and its create row
//     mention-empty: "see [[" typed: the bar's hint line alone
//   --font stores a writing font id first ("lora", "caveat", ...).
//   Without --out the editor opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "HarnessWindow.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "models/inspector/InspectorPageContent.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/DescriptionSection.h"
#include "widgets/inspector/WritingFontButton.h"

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions(
      {{"face", "edit, preview, menu, typed, mention or mention-empty.", "face", "edit"},
       {"font", "A writing font id to store first.", "id"},
       {"out", "Render the editor to this PNG instead of opening a window.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  useHarnessPlanner(container, support.path(), QDateTime(QDate(2025, 6, 10), QTime(10, 30)));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  if (args.isSet("font")) {
    CompanionSettings settings = container.read(companionSettingsProvider);
    settings.writingFont = args.value("font");
    (void)repo.settings().setCompanionSettings(settings);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  const QString face = args.value("face");
  const bool mentioning = face.startsWith(QStringLiteral("mention"));
  if (face == QStringLiteral("mention")) {
    const QDateTime now = container.read(clockProvider)->now();
    const char* titles[] = {"Budget review", "Buddy check-in", "Bud vase order", "Budget: Q3",
                            "Budapest trip", "Budding roses",  "Budget draft v2"};
    const quint32 colors[] = {0xFF8B5CF6, 0xFF2DD4C7, 0xFF4C8BF5, 0xFF34D399,
                              0xFFF5A623, 0xFFEF4A6E, 0xFFEC4899};
    for (int i = 0; i < 7; ++i) {
      NewBlockOptions options;
      options.title = QString::fromUtf8(titles[i]);
      options.color = colors[i];
      const QDateTime start = now.addDays(-i);
      (void)repo.tasks().createBlock(start, start.addSecs(1800), options);
    }
    (void)repo.tasks().createUnscheduled(QStringLiteral("bud ideas"));
  }
  const QString text =
      face == QStringLiteral("typed") || mentioning
          ? QString()
          : QStringLiteral(
                "# Heading\n- a bullet point\n- [x] a ticked to-do\n> a quiet quote\n"
                "Some **bold**, ==highlight== and `code` in one line.");
  const QString id = repo.tasks().createUnscheduled(QStringLiteral("Plan")).value().id;

  QWidget window;
  window.setWindowTitle(QStringLiteral("Description"));
  window.resize(440, face == QStringLiteral("menu") || mentioning ? 560 : 320);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(16, 16, 16, 16);
  DescriptionEditor* editor = makeDescriptionSection(container, id, 1, text, true, &window);
  layout->addWidget(editor);
  layout->addStretch(1);
  window.show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (face == QStringLiteral("preview")) editor->setPreviewing(true);
  if (face == QStringLiteral("edit")) editor->field()->setFocus();
  if (mentioning) {
    editor->field()->setFocus();
    editor->field()->insertPlainText(face == QStringLiteral("mention") ? QStringLiteral("see [[bud")
                                                                       : QStringLiteral("see [["));
  }
  if (face == QStringLiteral("menu") && !args.isSet("out")) {
    QTimer::singleShot(300, editor->fontButton(), &QToolButton::click);
  }
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (args.isSet("out") && face == QStringLiteral("menu")) {
    // The menu is a window of its own: drawn beside the editor in one picture.
    QMenu* menu = editor->fontButton()->buildMenu();
    menu->popup(QPoint(0, 0));
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    const QPixmap shownMenu = menu->grab();
    QPixmap both(window.width() + shownMenu.width() + 16,
                 std::max(window.height(), shownMenu.height()));
    both.fill(QColor::fromRgba(container.read(themeColorsProvider).state().background));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, window.grab());
    painter.drawPixmap(window.width() + 16, 0, shownMenu);
    painter.end();
    return both.save(args.value("out")) ? 0 : 1;
  }
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  QTimer poll;
  QString printed;
  if (face == QStringLiteral("typed")) {
    QObject::connect(&poll, &QTimer::timeout, [&] {
      const auto row = repo.tasks().getBlock(id);
      if (!row.ok() || !row.value()) return;
      const QString stored = inspectorPageContent(*row.value(), 1).description;
      if (stored == printed) return;
      printed = stored;
      const auto undo = container.read(undoManagerProvider).state().undoLabel;
      std::printf("stored: %s\nundo: %s\n", qPrintable(stored.toHtmlEscaped()),
                  undo ? qPrintable(*undo) : "(none)");
      std::fflush(stdout);
    });
    poll.start(100);
  }
  return QApplication::exec();
}
