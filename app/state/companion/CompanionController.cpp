#include "state/companion/CompanionController.h"

namespace nolvex {

void CompanionController::remark(const QString& text) {
  setState(CompanionSpeech{text, state().serial + 1});
}

const NotifierCell<CompanionController> companionControllerProvider{
    "companionControllerProvider", [](Ref&) { return std::make_unique<CompanionController>(); }};

}  // namespace nolvex
