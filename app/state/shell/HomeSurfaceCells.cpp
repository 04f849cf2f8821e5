/*
 * Decides which single surface the top pane shows from pieces of state that are set independently
 * and may hold at the same time. activeSurfaceProvider gathers them with the size of the selection
 * and leaves the choice to activeSurfaceFor, where the first match wins. Closing one surface
 * therefore uncovers the next one in rank that is still set.
 */
#include "state/shell/HomeSurfaceCells.h"

#include "state/shell/Selection.h"

namespace nolvex {

const StateCell<bool> settingsOpenProvider{"settingsOpenProvider", [](Ref&) { return false; }};
const StateCell<std::optional<QString>> bottomInspectorTaskProvider{
    "bottomInspectorTaskProvider", [](Ref&) { return std::optional<QString>(); }};
const StateCell<bool> gameHubOpenProvider{"gameHubOpenProvider", [](Ref&) { return false; }};
const StateCell<std::optional<OpenCanvas>> openCanvasProvider{
    "openCanvasProvider", [](Ref&) { return std::optional<OpenCanvas>(); }};
const StateCell<bool> moodboardOpenProvider{"moodboardOpenProvider", [](Ref&) { return false; }};

ActiveSurface activeSurfaceFor(const SurfaceInputs& in) {
  // The order of these tests is the priority. With a canvas open and three tasks selected the
  // result is Canvas; once the canvas closes it is MultiSelect.
  if (in.settingsOpen) return ActiveSurface::Settings;
  if (in.bottomInspectorSet) return ActiveSurface::BottomInspector;
  if (in.gameHubOpen) return ActiveSurface::Game;
  if (in.canvasOpen) return ActiveSurface::Canvas;
  if (in.selectedCount == 1) return ActiveSurface::Inspector;
  if (in.selectedCount > 1) return ActiveSurface::MultiSelect;
  if (in.moodboardOpen) return ActiveSurface::Board;
  return ActiveSurface::Hero;
}

const Cell<ActiveSurface> activeSurfaceProvider{
    "activeSurfaceProvider", [](Ref& ref) {
      SurfaceInputs in;
      // All inputs are watched before any rule is tested, so the cell also follows those that a
      // higher rule currently hides.
      in.settingsOpen = ref.watch(settingsOpenProvider);
      in.bottomInspectorSet = ref.watch(bottomInspectorTaskProvider).has_value();
      in.gameHubOpen = ref.watch(gameHubOpenProvider);
      in.canvasOpen = ref.watch(openCanvasProvider).has_value();
      in.selectedCount = static_cast<int>(ref.watch(selectionProvider).state().ids().size());
      in.moodboardOpen = ref.watch(moodboardOpenProvider);
      return activeSurfaceFor(in);
    }};

// Asks the active surface and not moodboardOpenProvider, which can stay true while settings or a
// selection cover the board.
const Cell<bool> boardIsOnScreenProvider{
    "boardIsOnScreenProvider",
    [](Ref& ref) { return ref.watch(activeSurfaceProvider) == ActiveSurface::Board; }};
const Cell<bool> gameIsOnScreenProvider{
    "gameIsOnScreenProvider",
    [](Ref& ref) { return ref.watch(activeSurfaceProvider) == ActiveSurface::Game; }};

}  // namespace nolvex
