/*
 * Keeps a clickable chip on the lane area for each gap candidate. A change of the candidates, the
 * viewport or the theme colours, or a resize, leads to the same rebuild, which drops the old chips
 * and lays out new ones from the providers' current values. A click goes to accept, which tries to
 * schedule into that gap and logs a failure.
 */
#include "widgets/timeline/gaps/GapChipsLayer.h"

#include <QRegion>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/timeline/GapCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "widgets/timeline/gaps/GapAcceptance.h"
#include "widgets/timeline/gaps/GapCandidateChip.h"

namespace nolvex {

GapChipsLayer::GapChipsLayer(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const auto refresh = [this](const auto&) { rebuild(); };
  container_.listen(gapCandidatesProvider, this, refresh);
  container_.listen(timelineViewportProvider, this, refresh);
  container_.listen(themeColorsProvider, this, refresh);
  rebuild();
}

void GapChipsLayer::resizeEvent(QResizeEvent*) {
  rebuild();
}

void GapChipsLayer::rebuild() {
  // Accepting a gap may change the candidates and so rebuild from inside a chip's own clicked
  // signal; deleteLater keeps that chip alive until the signal is done.
  for (GapCandidateChip* chip : chips_) chip->deleteLater();
  chips_.clear();
  const std::vector<GapChipPlace> places = layoutGapChips(
      container_.read(gapCandidatesProvider), container_.read(timelineViewportProvider).state());
  const QRgb color = container_.read(themeColorsProvider).state().accent2;
  QRegion area;
  for (const GapChipPlace& place : places) {
    auto* chip = new GapCandidateChip(place.label, place.toolTip, this);
    chip->setColor(color);
    chip->setGeometry(place.rect.toAlignedRect());
    // Copied for the click handler, because places is gone once this call returns.
    const GapCandidate candidate = place.candidate;
    connect(chip, &QAbstractButton::clicked, this, [this, candidate] { accept(candidate); });
    chip->show();
    chips_.push_back(chip);
    area += chip->geometry();
  }
  // Outside its chips the layer is not there at all: the lanes below keep every press.
  setVisible(!chips_.empty());
  if (!chips_.empty()) setMask(area);
}

void GapChipsLayer::accept(const GapCandidate& candidate) {
  const Status accepted = acceptGapCandidate(container_, candidate);
  if (!accepted.ok())
    printDiagnostic(QStringLiteral("scheduling into a gap failed"), accepted.error());
}

}  // namespace nolvex
