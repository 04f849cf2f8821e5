/*
 * The bar is looked up among the window's direct children by type and object name, so the window
 * both owns it and is the only record of it.
 */
#include "widgets/common/SnackBarHost.h"

#include <QWidget>

#include "widgets/common/SnackBar.h"

namespace nolvex {
namespace {

const QString kHostName = QStringLiteral("WindowSnackBar");

}  // namespace

SnackBar& windowSnackBar(Container& container, QWidget* from) {
  QWidget* window = from->window();
  if (auto* bar = window->findChild<SnackBar*>(kHostName, Qt::FindDirectChildrenOnly)) return *bar;
  auto* bar = new SnackBar(container, window);
  // Later calls search for this name.
  bar->setObjectName(kHostName);
  return *bar;
}

void showSnackBar(Container& container, QWidget* from, const QString& message, int milliseconds) {
  windowSnackBar(container, from).showMessage(message, milliseconds);
}

}  // namespace nolvex
