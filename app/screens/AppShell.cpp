#include "screens/AppShell.h"

#include <QGridLayout>

#include "widgets/common/UpdateRequiredGate.h"

namespace nolvex {

AppShell::AppShell(Container& container, QWidget* parent)
    : QWidget(parent), stack_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("AppShell"));
  stack_->setContentsMargins(0, 0, 0, 0);
  gate_ = new UpdateRequiredGate(container, this);
  stack_->addWidget(gate_, 0, 0);
}

void AppShell::addLayer(QWidget* layer) {
  stack_->addWidget(layer, 0, 0);
  gate_->raise();
}

}  // namespace nolvex
