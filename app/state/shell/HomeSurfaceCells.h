#pragma once
// What the home screen's top pane shows (the active surface) and the cells it is chosen from.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "models/canvas/OpenCanvas.h"
#include "models/shell/ShellEnums.h"

namespace nolvex {

extern const StateCell<bool> settingsOpenProvider;
// The task shown in the bottom pane's inspector, if any.
extern const StateCell<std::optional<QString>> bottomInspectorTaskProvider;
extern const StateCell<bool> gameHubOpenProvider;
// The task page open in the full-screen canvas, if any.
extern const StateCell<std::optional<OpenCanvas>> openCanvasProvider;
extern const StateCell<bool> moodboardOpenProvider;

struct SurfaceInputs {
  bool settingsOpen = false;
  bool bottomInspectorSet = false;
  bool gameHubOpen = false;
  bool canvasOpen = false;
  int selectedCount = 0;
  bool moodboardOpen = false;
};

// The first rule that holds, in the priority of the ActiveSurface values.
ActiveSurface activeSurfaceFor(const SurfaceInputs& inputs);

extern const Cell<ActiveSurface> activeSurfaceProvider;
extern const Cell<bool> boardIsOnScreenProvider;
extern const Cell<bool> gameIsOnScreenProvider;

}  // namespace nolvex
