/*
 * Builds the transcriber on the speech recogniser that platformPlugin gives for the container, and
 * hands it out as a shared pointer.
 */
#include "state/voice/VoiceTranscriberCell.h"

#include "platform/PlatformCells.h"
#include "platform/SpeechRecognition.h"
#include "utils/voice/VoiceTranscriber.h"

namespace nolvex {

const Cell<std::shared_ptr<VoiceTranscriber>> voiceTranscriberProvider{
    "voiceTranscriberProvider", [](Ref& ref) {
      return std::make_shared<VoiceTranscriber>(platformPlugin<SpeechRecognition>(ref.container()));
    }};

}  // namespace nolvex
