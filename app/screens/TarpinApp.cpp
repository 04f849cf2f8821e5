#include "screens/TarpinApp.h"

#include "state/cells/Container.h"

namespace nolvex {

TarpinApp::TarpinApp(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("TarpinApp"));
}

}  // namespace nolvex
