/*
 * Turns a remark into the next published speech: the text is dressed with a face first, then
 * becomes the new state.
 */
#include "state/companion/CompanionController.h"

namespace nolvex {

void CompanionController::remark(const QString& text, const std::optional<QString>& animation,
                                 const std::optional<QString>& feeling) {
  const CompanionReply reply{text, animation, feeling};
  const CompanionReply dressed = reply.withText(faces_.dress(reply.text, animation, feeling));
  // Counts on from the current state, so the first remark goes from 0 to 1.
  setState(CompanionSpeech{dressed, state().serial + 1});
}

const NotifierCell<CompanionController> companionControllerProvider{
    "companionControllerProvider", [](Ref&) { return std::make_unique<CompanionController>(); }};

}  // namespace nolvex
