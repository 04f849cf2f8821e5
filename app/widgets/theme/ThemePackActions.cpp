/*
 * Carries out installing and removing a theme pack for the picker. Both actions leave the work on
 * disk to ThemePackInstaller, then refresh the installed packs, then update the stored choice, and
 * show a message last. The view is held through a guarded pointer, so closing it loses the message
 * but not the work.
 */
#include "widgets/theme/ThemePackActions.h"

#include <QPointer>

#include "core/Diagnostics.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeCells.h"
#include "theme/ThemePackInstaller.h"

namespace nolvex {
namespace {

QString quotedName(const ThemePack& pack) {
  return QLatin1Char('"') + pack.name + QLatin1Char('"');
}

// Stays silent when the view is destroyed or hidden, or when showSnack is empty, since calling an
// empty std::function throws.
void tell(const QPointer<QWidget>& view, const ShowSnack& showSnack, const QString& message) {
  if (view && view->isVisible() && showSnack) showSnack(message);
}

Result<QString> themesFolder(Container& container) {
  return ThemePackInstaller::themesDir(*container.read(appFoldersProvider));
}

}  // namespace

void installThemePack(Container& container, QWidget* view, ShowSnack showSnack) {
  QPointer<QWidget> guard(view);
  // The callback holds container by reference, so container has to outlive the pick; the view need
  // not.
  platformPlugin<FilePicker>(container)->pickFolder(
      [&container, guard, showSnack = std::move(showSnack)](const QString& folder) {
        // An empty folder means there is nothing to install, so it ends without a message.
        if (folder.isEmpty()) return;
        auto dir = themesFolder(container);
        // A missing themes folder is turned into a failed pack, so both failures go through the
        // one report below.
        auto pack = dir ? ThemePackInstaller::installFrom(folder, *dir)
                        : Result<ThemePack>::failure(dir.error());
        if (!pack) {
          tell(guard, showSnack, "Couldn't install that pack: " + pack.error());
          return;
        }
        container.refresh(installedThemePacksProvider);
        container.read(themeChoiceStoreProvider).setThemePackId(pack->id);
        tell(guard, showSnack, "Installed " + quotedName(*pack));
      });
}

void removeThemePack(Container& container, QWidget* view, const ThemePack& pack, bool isChosen,
                     ShowSnack showSnack) {
  QPointer<QWidget> guard(view);
  auto dir = themesFolder(container);
  const Status removed =
      dir ? ThemePackInstaller::uninstall(pack.id, *dir) : Status::failure(dir.error());
  if (!removed) printDiagnostic(QStringLiteral("could not remove a theme pack"), removed.error());
  container.refresh(installedThemePacksProvider);
  // No id means no chosen pack; the choice is left alone when another pack was the chosen one.
  if (isChosen) container.read(themeChoiceStoreProvider).setThemePackId(std::nullopt);
  tell(guard, showSnack, "Removed " + quotedName(pack));
}

}  // namespace nolvex
