/*
 * Combines the stored companion colour, the ambient tuning, the active theme pack and a running
 * preview into the bunny's visibility and colours. Private cells each take one part of a wide
 * source, and the public cells build on them, so an unrelated change in the settings or the pack
 * stops there. followBunnyAccents then carries the resulting accent coat out to the theme's own
 * cell.
 */
#include "state/ambience/BunnyCoatCells.h"

#include "state/ambience/AmbienceCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "theme/BunnyCoat.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"

namespace nolvex {
namespace {

// Narrow views of wider cells: they recompute with their source but tell their watchers only
// when the part they hold changed.
const Cell<QRgb> storedBunnyCoatCell{
    "storedBunnyCoatCell", [](Ref& ref) { return ref.watch(companionSettingsProvider).colour; }};

const Cell<QString> bunnyThemeIdCell{
    "bunnyThemeIdCell", [](Ref& ref) { return ref.watch(activeThemePackProvider).id; }};

const Cell<std::optional<QRgb>> bunnyIconTintCell{
    "bunnyIconTintCell", [](Ref& ref) { return ref.watch(activeThemePackProvider).iconTint; }};

const Cell<QRgb> bunnyThemeAccentCell{"bunnyThemeAccentCell", [](Ref& ref) {
                                        const ThemePack& pack = ref.watch(activeThemePackProvider);
                                        // A pack may come without colours, and the hue shift still
                                        // needs an accent to be measured against.
                                        return pack.colors ? pack.colors->accent
                                                           : kFallbackBunnyAccent;
                                      }};

const Cell<std::optional<bool>> bunnyTuningSwitchCell{
    "bunnyTuningSwitchCell", [](Ref& ref) { return ref.watch(ambientTuningProvider).bunny; }};

}  // namespace

const Cell<bool> bunnyOnProvider{"bunnyOnProvider", [](Ref& ref) {
                                   const std::optional<bool> chosen =
                                       ref.watch(bunnyTuningSwitchCell);
                                   // A stored true or false wins, so a bunny switched off stays
                                   // off under the "bunny" pack too; only an unset switch lets the
                                   // theme decide.
                                   if (chosen) return *chosen;
                                   return ref.watch(bunnyThemeIdCell) == QLatin1String("bunny");
                                 }};

const StateCell<std::optional<QRgb>> bunnyCoatPreviewProvider{
    "bunnyCoatPreviewProvider", [](Ref&) { return std::optional<QRgb>(); }};

const Cell<QRgb> bunnyCoatProvider{"bunnyCoatProvider", [](Ref& ref) {
                                     const std::optional<QRgb> preview =
                                         ref.watch(bunnyCoatPreviewProvider);
                                     return preview ? *preview : ref.watch(storedBunnyCoatCell);
                                   }};

const Cell<double> bunnyHueShiftProvider{"bunnyHueShiftProvider", [](Ref& ref) {
                                           // While the bunny is off, neither the coat nor the
                                           // accent is read. A coat without a hue has no angle to
                                           // measure, so it gives no shift either.
                                           if (!ref.watch(bunnyOnProvider)) return 0.0;
                                           const QRgb coat = ref.watch(bunnyCoatProvider);
                                           if (!coatHasHue(coat)) return 0.0;
                                           return hueShiftBetween(coat,
                                                                  ref.watch(bunnyThemeAccentCell));
                                         }};

// Built on the stored colour and not on bunnyCoatProvider, so a running preview does not change
// it.
const Cell<QRgb> companionCoatProvider{"companionCoatProvider", [](Ref& ref) {
                                         return companionCoatFor(ref.watch(storedBunnyCoatCell),
                                                                 ref.watch(bunnyIconTintCell));
                                       }};

const Cell<std::optional<QRgb>> bunnyAccentCoatProvider{
    "bunnyAccentCoatProvider", [](Ref& ref) -> std::optional<QRgb> {
      // The same two conditions as in bunnyHueShiftProvider, so accents and backdrops start and
      // stop following the coat together, a previewed coat included.
      if (!ref.watch(bunnyOnProvider)) return std::nullopt;
      const QRgb coat = ref.watch(bunnyCoatProvider);
      if (!coatHasHue(coat)) return std::nullopt;
      return coat;
    }};

void followBunnyAccents(Container& container, QObject* owner) {
  // The current coat is set first, because the listener is there for later changes. The listener
  // holds the container by reference, so the container must outlive the owner.
  container.set(themeAccentCoatProvider, container.read(bunnyAccentCoatProvider));
  container.listen(bunnyAccentCoatProvider, owner, [&container](const std::optional<QRgb>& coat) {
    container.set(themeAccentCoatProvider, coat);
  });
}

}  // namespace nolvex
