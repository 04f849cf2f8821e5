#pragma once
// Folds long runs of the same remembered event into one summary episode.

#include "models/companion/CompanionEpisode.h"

namespace nolvex::CompanionReflection {

// Every group of more than 4 episodes with the same kind and subject becomes one summary at the
// place of its newest member, whose detail is "x" and the group's size.
CompanionEpisodeList consolidate(const CompanionEpisodeList& episodes);

}  // namespace nolvex::CompanionReflection
