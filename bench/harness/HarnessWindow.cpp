#include "HarnessWindow.h"

#include <QVBoxLayout>
#include <QWidget>

#include "state/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {

QWidget* timelineWindow(Container& container, const QString& title) {
  auto* window = new QWidget;
  window->setWindowTitle(title);
  window->resize(1200, 760);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new TimelineCanvas(container, window));
  return window;
}

}  // namespace nolvex
