/*
 * Gets the companion settings out of the app-wide row in steps: one cell picks the stored text,
 * the next decodes it, and a third tells whether the text has come. Decoding also has side
 * effects: it sets an unreadable text aside and passes found keys to the keyring.
 */
#include "state/companion/CompanionSettingsCells.h"

#include "core/Clock.h"
#include "state/companion/CompanionKeyring.h"
#include "state/companion/CompanionTextSafekeeping.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {

const Cell<std::optional<QString>> storedCompanionJsonProvider{
    "storedCompanionJsonProvider", [](Ref& ref) -> std::optional<QString> {
      const auto& row = ref.watch(appStatsProvider);
      // None stands for no row value yet, an empty text for a row that is missing or holds no
      // companion text; the loaded cell depends on that difference.
      if (!row.hasValue()) return std::nullopt;
      if (!row.value()) return QString();
      return row.value()->companionJson.value_or(QString());
    }};

const Cell<CompanionSettings> companionSettingsProvider{
    "companionSettingsProvider", [](Ref& ref) -> CompanionSettings {
      const std::optional<QString> stored = ref.watch(storedCompanionJsonProvider);
      if (!stored) return {};
      const QDateTime now = ref.read(clockProvider)->now();
      CompanionSettingsReading reading = CompanionSettings::read(*stored, now);
      // Before anyone can write the record back, so nothing stored is lost with the rewrite.
      if (reading.unreadable) {
        ref.read(companionTextSafekeepingProvider)->keep(*stored, reading.droppedKeys, now);
      }
      if (!reading.settings.apiKeys.empty()) {
        ref.read(companionKeyringProvider)->keep(reading.settings.apiKeys);
      }
      return std::move(reading.settings);
    }};

const Cell<bool> companionSettingsLoadedProvider{
    "companionSettingsLoadedProvider",
    [](Ref& ref) { return ref.watch(storedCompanionJsonProvider).has_value(); }};

}  // namespace nolvex
