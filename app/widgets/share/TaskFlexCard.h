#pragma once
// The finished task's share card, painted on any painter at 360 × 640 card units: the preview
// and the saved image draw it through this one function.

#include <QColor>

#include "widgets/share/CardBackground.h"
#include "widgets/share/CardSignature.h"

class QPainter;

namespace nolvex {

struct TaskFlexFigures;

// What the card is drawn over and with.
struct CardLook {
  CardBackground background;
  QColor accent;
  QColor accent2;
  CardMarkScope scope;
  // The signature's source; the run's own when none is given.
  CardSignatureSource* signature = nullptr;

  CardSignatureSource& signatureSource() const {
    return signature ? *signature : CardSignatureSource::forThisRun();
  }
};

void paintTaskFlexCard(QPainter& painter, const TaskFlexFigures& figures, const CardLook& look);

}  // namespace nolvex
