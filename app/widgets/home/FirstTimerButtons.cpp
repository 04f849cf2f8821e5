/*
 * Keeps one sign-in button in step with the login requirement: follow() runs once at construction
 * and again on each change, creating or dropping the button, then resizes the row and announces
 * it. The button's pointer doubles as the state, null meaning an empty row of size 0 by 0.
 */
#include "widgets/home/FirstTimerButtons.h"

#include "core/cells/Container.h"
#include "state/account/LoginGate.h"
#include "theme/UiMetrics.h"
#include "widgets/home/BarButton.h"

namespace nolvex {

FirstTimerButtons::FirstTimerButtons(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), barHeight_(UiMetrics::desktop().topBarHeight) {
  setObjectName(QStringLiteral("FirstTimerButtons"));
  container_.listen(loginRequirementProvider, this, [this](LoginRequirement) { follow(); });
  follow();
}

void FirstTimerButtons::setBarHeight(double topBarHeight) {
  // Kept even while there is no button, so that one created later starts at the current height.
  barHeight_ = topBarHeight;
  if (logIn_) logIn_->setBarHeight(topBarHeight);
  resize(sizeHint());
}

QSize FirstTimerButtons::sizeHint() const {
  return logIn_ ? logIn_->sizeHint() : QSize(0, 0);
}

void FirstTimerButtons::follow() {
  const bool guest = container_.read(loginRequirementProvider) == LoginRequirement::guest;
  if (guest && !logIn_) {
    logIn_ = new BarButton(container_, QStringLiteral("Log in"), this);
    logIn_->setObjectName(QStringLiteral("logInButton"));
    logIn_->setBarHeight(barHeight_);
    connect(logIn_, &QAbstractButton::clicked, this, [this] { requestSignIn(container_); });
    // A child added to a parent already on screen stays hidden until shown.
    logIn_->show();
  } else if (!guest && logIn_) {
    // Deleted later: the tap that asked for the sign-in may still be on the stack.
    logIn_->hide();
    logIn_->deleteLater();
    logIn_ = nullptr;
  }
  resize(sizeHint());
  updateGeometry();
  emit contentChanged();
}

}  // namespace nolvex
