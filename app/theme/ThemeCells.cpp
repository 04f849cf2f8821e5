/*
 * Connects the theme's sources to the one pack in use. The installed and online lists arrive later
 * through their emitters, while the preview and the stored choice supply the wanted id.
 * activeThemePackProvider watches all four and looks the id up.
 */
#include "theme/ThemeCells.h"

#include <QTimer>

#include "core/Diagnostics.h"
#include "platform/PlatformCells.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/RemoteThemeCatalog.h"
#include "theme/ThemePackInstaller.h"

namespace nolvex {

const NotifierCell<ThemeChoiceStore> themeChoiceStoreProvider{
    "themeChoiceStoreProvider", [](Ref&) -> std::unique_ptr<ThemeChoiceStore> {
      // This default store starts with no choice and forgets it when the process ends.
      return std::make_unique<MemoryThemeChoiceStore>();
    }};

const StreamCell<std::vector<ThemePack>> installedThemePacksProvider{
    "installedThemePacksProvider", [](Ref& ref, Emitter<std::vector<ThemePack>> out) {
      // Folders and emitter are captured by value because the timer fires after this function has
      // returned, when ref may no longer be used.
      std::shared_ptr<const AppFolders> folders = ref.watch(appFoldersProvider);
      // Read on the next turn of the event loop, as the disk is read for every other cell.
      QTimer::singleShot(0, [folders, out] {
        auto dir = ThemePackInstaller::themesDir(*folders);
        if (!dir) {
          printDiagnostic(QStringLiteral("could not open the themes folder"), dir.error());
          // An empty list is still emitted on failure, so watchers get a value instead of waiting
          // for one.
          out.value({});
          return;
        }
        out.value(ThemePackInstaller::loadInstalled(*dir));
      });
    }};

const Cell<RemoteThemesFetch> remoteThemesFetchProvider{
    "remoteThemesFetchProvider", [](Ref& ref) -> RemoteThemesFetch {
      std::shared_ptr<HttpClient> client = ref.watch(httpClientProvider);
      return [client](std::function<void(std::vector<RemoteTheme>)> done) {
        fetchRemoteThemes(client, remoteCatalogUrl(), std::move(done));
      };
    }};

const StreamCell<std::vector<RemoteTheme>> remoteThemesProvider{
    "remoteThemesProvider", [](Ref& ref, Emitter<std::vector<RemoteTheme>> out) {
      // Taking the function from its own cell lets a replacement set at the root supply these
      // packs without the network.
      const RemoteThemesFetch fetch = ref.watch(remoteThemesFetchProvider);
      fetch([out](std::vector<RemoteTheme> themes) { out.value(std::move(themes)); });
    }};

const StateCell<std::optional<QString>> themePreviewProvider{
    "themePreviewProvider", [](Ref&) -> std::optional<QString> { return std::nullopt; }};

const Cell<ThemePack> activeThemePackProvider{
    "activeThemePackProvider", [](Ref& ref) -> ThemePack {
      const std::optional<QString> preview = ref.watch(themePreviewProvider);
      const ThemeChoiceStore& store = ref.watch(themeChoiceStoreProvider);
      // A preview hides the stored choice without changing it, so clearing the preview brings the
      // stored pack back.
      const std::optional<QString> id = preview ? preview : store.themePackId();
      std::vector<ThemePack> further;
      // A list that has not arrived yet is left out. A stored id that belongs to an installed or
      // online pack therefore finds no match among them until its list is there.
      if (const auto* installed = ref.watch(installedThemePacksProvider).valueOrNull()) {
        further = *installed;
      }
      if (const auto* remote = ref.watch(remoteThemesProvider).valueOrNull()) {
        for (const RemoteTheme& theme : *remote) further.push_back(theme.pack);
      }
      return themePackById(id, further);
    }};

}  // namespace nolvex
