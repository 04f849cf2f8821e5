#pragma once
// What the companion says next: each remark is a new speech for the companion's bubble to show.

#include <QString>

#include "core/cells/Cells.h"

namespace nolvex {

struct CompanionSpeech {
  QString text;
  int serial = 0;  // grows with every remark, so the same words twice are two speeches

  bool operator==(const CompanionSpeech&) const = default;
};

class CompanionController final : public StateNotifier<CompanionSpeech> {
 public:
  CompanionController() : StateNotifier<CompanionSpeech>(CompanionSpeech()) {}

  void remark(const QString& text);
};

extern const NotifierCell<CompanionController> companionControllerProvider;

}  // namespace nolvex
