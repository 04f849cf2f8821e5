#include "widgets/common/ThemedScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "core/cells/Container.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"

namespace nolvex {

void themeScrollBars(Container& container, QAbstractScrollArea& area) {
  // On the bars themselves: a sheet of the area's own (a see-through background) would leave
  // them in the platform look, arrows and all.
  const auto apply = [&area](const TarpinColors& colors) {
    const QString sheet = AppTheme::styleSheet(colors);
    area.verticalScrollBar()->setStyleSheet(sheet);
    area.horizontalScrollBar()->setStyleSheet(sheet);
  };
  apply(container.read(themeColorsProvider).state());
  container.listen(themeColorsProvider, &area,
                   [apply](ThemeColorsNotifier& colors) { apply(colors.state()); });
}

}  // namespace nolvex
