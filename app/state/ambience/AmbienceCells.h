#pragma once
// The ambient settings as every view reads them: the tuning, the user's own scenes and the one
// of them shown as the backdrop, all following the app-wide row.

#include <QList>
#include <optional>

#include "core/cells/Cells.h"
#include "theme/AmbientScene.h"
#include "theme/AmbientTuning.h"

namespace nolvex {

// The stored tuning; with none stored, the defaults for a user whose companion settings carry
// guide version 10, else the still defaults. Changed only through setAmbientTuning.
extern const Cell<AmbientTuning> ambientTuningProvider;
// The user's scenes in the order added; empty while the row is not loaded.
extern const Cell<QList<AmbientScene>> ambientScenesProvider;
// The first scene whose path is the active one, muted unless the row says otherwise; none while
// the row is not loaded, when no scene is active or when the active path names no scene.
extern const Cell<std::optional<AmbientBackground>> ambientBackgroundProvider;

}  // namespace nolvex
