#pragma once
// The 29 theme packs built into the planner, and the lookup of a pack by id.

#include <QString>
#include <optional>
#include <vector>

#include "theme/ThemePack.h"

namespace nolvex {

// The built-in packs in picker order; the first is the default pack.
const std::vector<ThemePack>& builtInThemePacks();
const ThemePack& defaultThemePack();
bool isBuiltInThemePackId(const QString& id);

// The pack with that id: built-in packs first, then the further packs in their order, else the
// default pack (also for no id).
ThemePack themePackById(const std::optional<QString>& id,
                        const std::vector<ThemePack>& installed = {});

}  // namespace nolvex
