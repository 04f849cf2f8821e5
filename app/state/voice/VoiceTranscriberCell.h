#pragma once
// The one voice transcriber of the application, listening through the platform's recogniser.

#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class VoiceTranscriber;

extern const Cell<std::shared_ptr<VoiceTranscriber>> voiceTranscriberProvider;

}  // namespace nolvex
