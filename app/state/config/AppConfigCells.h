#pragma once
// Cells of the app configuration and of the update gate that follows from it.

#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "state/config/AppConfigSource.h"

namespace nolvex {

// LaunchAppConfig unless start-up binds another source.
extern const Cell<std::shared_ptr<AppConfigSource>> appConfigSourceProvider;
extern const StreamCell<AppConfig> appConfigStreamProvider;
// The latest configuration, or the source's initial one before any arrives.
extern const Cell<AppConfig> appConfigProvider;
// The installed build number, from the program's version text.
extern const Cell<std::optional<qint64>> installedBuildProvider;
// True when the installed build is no longer allowed.
extern const Cell<bool> updateRequiredProvider;

}  // namespace nolvex
