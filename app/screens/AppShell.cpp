#include "screens/AppShell.h"

#include <QGridLayout>

#include "core/cells/Container.h"
#include "screens/HomeScreen.h"
#include "state/account/LoginGate.h"
#include "state/config/AppConfigCells.h"
#include "widgets/common/UpdateRequiredGate.h"
#include "widgets/onboarding/ProTourOverlay.h"

namespace nolvex {

AppShell::AppShell(Container& container, QWidget* parent)
    : QWidget(parent), stack_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("AppShell"));
  stack_->setContentsMargins(0, 0, 0, 0);
  home_ = new HomeScreen(container, this);
  stack_->addWidget(home_, 0, 0);
  // While the update gate is up, or the sign-in card asks for a sign-in, the home screen takes no
  // keyboard focus, so none of its shortcuts fires.
  const auto followGate = [this, &container] {
    const bool gateUp = container.read(updateRequiredProvider) ||
                        container.read(loginRequirementProvider) == LoginRequirement::required;
    home_->setFocusPolicy(gateUp ? Qt::NoFocus : Qt::StrongFocus);
    if (gateUp) home_->clearFocus();
  };
  followGate();
  container.listen(updateRequiredProvider, this, [followGate](bool) { followGate(); });
  container.listen(loginRequirementProvider, this, [followGate](LoginRequirement) { followGate(); });
  tour_ = new ProTourOverlay(container, this);
  stack_->addWidget(tour_, 0, 0);
  gate_ = new UpdateRequiredGate(container, this);
  stack_->addWidget(gate_, 0, 0);
}

void AppShell::addLayer(QWidget* layer) {
  stack_->addWidget(layer, 0, 0);
  tour_->raise();
  gate_->raise();
}

}  // namespace nolvex
