#pragma once
// What the companion says next: each remark is a new speech for the companion's bubble to show.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "models/companion/CompanionFaces.h"
#include "models/companion/CompanionReply.h"

namespace nolvex {

// The dressed reply of a remark and the remark's number: 1 for the first, 0 before any.
struct CompanionSpeech : CompanionReply {
  int serial = 0;  // grows with every remark, so the same words twice are two speeches

  bool operator==(const CompanionSpeech&) const = default;
};

class CompanionController final : public StateNotifier<CompanionSpeech> {
 public:
  CompanionController() : StateNotifier<CompanionSpeech>(CompanionSpeech()) {}
  explicit CompanionController(CompanionFaces faces)
      : StateNotifier<CompanionSpeech>(CompanionSpeech()), faces_(std::move(faces)) {}

  // Publishes the text, perhaps with a face of the feeling or the animation after it.
  void remark(const QString& text, const std::optional<QString>& animation = std::nullopt,
              const std::optional<QString>& feeling = std::nullopt);

  int remarks() const { return state().serial; }

 private:
  CompanionFaces faces_;
};

extern const NotifierCell<CompanionController> companionControllerProvider;

}  // namespace nolvex
