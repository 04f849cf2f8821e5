/*
 * Defines the steps, the names they are stored under, and a plain value pairing the current step
 * with the answers. An unset optional means no answer, which stays distinct from an empty text
 * through toJson and fromJson.
 */
#pragma once
// Where the first-run conversation stands, with the answers it collected.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/EnumNames.h"
#include "core/Json.h"

namespace nolvex {

enum class OnboardingStep {
  arrivalScene,
  askingOwnName,
  askingOwnerName,
  askingHandle,
  askingAge,
  askingTour,
  confirmingEmail,
  accountScene,
  askingReturning,
  askingEmail,
  askingPassword,
  settled,
};

// Names match the enumerators by position, so a new step needs the same place in both lists and a
// larger size. Renaming one makes states saved under the old name read as arrivalScene.
inline constexpr EnumNames<OnboardingStep, 12> kOnboardingStepNames{
    {"arrivalScene", "askingOwnName", "askingOwnerName", "askingHandle", "askingAge", "askingTour",
     "confirmingEmail", "accountScene", "askingReturning", "askingEmail", "askingPassword",
     "settled"},
    OnboardingStep::arrivalScene};

struct OnboardingState {
  OnboardingStep step = OnboardingStep::arrivalScene;
  std::optional<QString> ownName;
  std::optional<QString> ownerName;
  std::optional<QString> handle;
  std::optional<std::int64_t> age;
  std::optional<QString> email;
  std::int64_t b = 0;

  // A non-object gives the default state.
  static OnboardingState fromJson(const Json& value);
  Json toJson() const;

  bool operator==(const OnboardingState&) const = default;
};

}  // namespace nolvex
