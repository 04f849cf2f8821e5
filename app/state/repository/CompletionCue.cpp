/*
 * Defines the completion cue's cell, which starts with a null pointer.
 */
#include "state/repository/CompletionCue.h"

namespace nolvex {

const Cell<std::shared_ptr<CompletionCue>> completionCueProvider{
    "completionCueProvider", [](Ref&) { return std::shared_ptr<CompletionCue>(); }};

}  // namespace nolvex
