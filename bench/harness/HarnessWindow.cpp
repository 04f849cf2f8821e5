/*
 * Puts a container into a repeatable offline state and builds a plain window with a timeline in
 * it. The overrides swap the clock, the folders and the theme fetch for fixed ones, so they belong
 * before anything reads those providers.
 */
#include "HarnessWindow.h"

#include <QVBoxLayout>
#include <QWidget>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {

void useHarnessPlanner(Container& container, const QString& root, const QDateTime& now) {
  container.overrideWith(clockProvider,
                         std::shared_ptr<const Clock>(std::make_shared<FixedClock>(now)));
  container.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(root)));
  // Answers at once with an empty result, so a caller waiting for the fetch still gets its reply.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
}

QWidget* timelineWindow(Container& container, const QString& title) {
  auto* window = new QWidget;
  window->setWindowTitle(title);
  window->resize(1200, 760);
  QPalette palette = window->palette();
  // The background is read once here; a later theme change does not repaint this window's palette.
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new TimelineCanvas(container, window));
  return window;
}

}  // namespace nolvex
