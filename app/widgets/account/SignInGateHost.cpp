/*
 * Keeps a layer over the home screen in step with the login requirement. The constructor and the
 * requirement listener both go through follow(), which rereads the provider and derives box_ and
 * gate_ from it; the paint and resize handlers look at just those two. A theme change needs no
 * more than a repaint, because the colour is read while painting.
 */
#include "widgets/account/SignInGateHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "core/cells/Container.h"
#include "state/account/LoginGate.h"
#include "theme/ThemeColors.h"
#include "widgets/account/SignInGate.h"
#include "widgets/common/RetireWidget.h"

namespace nolvex {

SignInGateHost::SignInGateHost(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("SignInGateHost"));
  container_.listen(loginRequirementProvider, this, [this](LoginRequirement) { follow(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  follow();
}

void SignInGateHost::follow() {
  const LoginRequirement requirement = container_.read(loginRequirementProvider);
  box_ = requirement == LoginRequirement::unknown;
  const bool required = requirement == LoginRequirement::required;
  if (required && !gate_) {
    gate_ = new SignInGate(container_, this);
    gate_->setGeometry(rect());
    gate_->show();
  } else if (!required && gate_) {
    // Clearing the pointer keeps resizeEvent off the retired card and lets a later change to
    // required build a new one.
    retireWidget(gate_);
    gate_ = nullptr;
  }
  // With nothing to show the host stays out of the way of every click.
  setAttribute(Qt::WA_TransparentForMouseEvents, !box_ && !required);
  setVisible(box_ || required);
  raise();
  update();
  // Skipped when the focus is already inside the card, so a repeated notification does not pull
  // the caret out of the field in use. It has to follow setVisible, since isVisible is false under
  // a hidden ancestor.
  if (gate_ && !gate_->isAncestorOf(QApplication::focusWidget())) {
    // The card takes the keyboard, in its first field; the home screen below takes none.
    for (QLineEdit* field : gate_->findChildren<QLineEdit*>()) {
      if (!field->isVisible()) continue;
      field->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
}

void SignInGateHost::paintEvent(QPaintEvent*) {
  if (!box_) return;
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(container_.read(themeColorsProvider).state().background));
}

void SignInGateHost::resizeEvent(QResizeEvent*) {
  if (gate_) gate_->setGeometry(rect());
}

void SignInGateHost::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

}  // namespace nolvex
