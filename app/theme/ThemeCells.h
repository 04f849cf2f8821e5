#pragma once
// The state cells through which views learn the theme: installed and online packs, the preview,
// the stored choice and the active pack.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/cells/Cells.h"
#include "theme/ThemeChoiceStore.h"
#include "theme/ThemePack.h"

namespace nolvex {

// Fetches the online catalogue and calls back once with its packs.
using RemoteThemesFetch = std::function<void(std::function<void(std::vector<RemoteTheme>)>)>;

// The stored choice of pack; bound at start to the app-wide settings row.
extern const NotifierCell<ThemeChoiceStore> themeChoiceStoreProvider;
// The packs in the themes folder, read once; refresh the cell after an install or removal.
extern const StreamCell<std::vector<ThemePack>> installedThemePacksProvider;
// The function that fetches the catalogue; replaceable at the root.
extern const Cell<RemoteThemesFetch> remoteThemesFetchProvider;
// The online packs, fetched once.
extern const StreamCell<std::vector<RemoteTheme>> remoteThemesProvider;
// The id of a pack being previewed; none at start.
extern const StateCell<std::optional<QString>> themePreviewProvider;
// The pack in use: the preview, else the stored choice, among built-in, installed and online
// packs (the default pack when none matches).
extern const Cell<ThemePack> activeThemePackProvider;

}  // namespace nolvex
