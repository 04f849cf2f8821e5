#pragma once
// The 29 theme packs built into the planner, read from their manifests in the resource bundle, and
// the lookup of a pack by id.

#include <QString>
#include <optional>
#include <vector>

#include "theme/ThemePack.h"

namespace nolvex {

// The bundle folder of the built-in packs: "index.json" lists their ids in picker order, and the
// folder named by each id holds its "theme.json".
inline constexpr char kBuiltInThemePacksFolder[] = ":/theme/packs";

// Reads the packs that folder lists, in its order. A pack that cannot be read is reported and
// left out; when none can be, the list holds a plain default pack, so it is never empty.
std::vector<ThemePack> readBuiltInThemePacks(const QString& folder);

// The built-in packs in picker order, read once; the first is the default pack.
const std::vector<ThemePack>& builtInThemePacks();
const ThemePack& defaultThemePack();
bool isBuiltInThemePackId(const QString& id);

// The pack with that id: built-in packs first, then the further packs in their order, else the
// default pack (also for no id).
ThemePack themePackById(const std::optional<QString>& id,
                        const std::vector<ThemePack>& installed = {});

}  // namespace nolvex
