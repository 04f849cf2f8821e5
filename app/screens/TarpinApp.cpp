#include "screens/TarpinApp.h"

#include <QVBoxLayout>

#include "screens/AppShell.h"
#include "screens/DesktopPresenceBinding.h"
#include "state/cells/Container.h"
#include "widgets/common/AlertOverlay.h"
#include "widgets/common/InputModeScope.h"

namespace nolvex {

TarpinApp::TarpinApp(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      inputMode_(new InputModeScope(container, this)),
      shell_(new AppShell(container, this)),
      alerts_(new AlertOverlay(container, this)),
      presence_(
          new DesktopPresenceBinding(container, this, [this] { emit quickCaptureRequested(); })) {
  setObjectName(QStringLiteral("TarpinApp"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell_);
}

}  // namespace nolvex
