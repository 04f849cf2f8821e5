/*
 * Draws priority icons and builds a menu from one fixed list of priorities; the button opens that
 * menu under itself. A pick travels from the menu entry through onPick to the repository's task
 * fields, and a failed write is only printed as a diagnostic. The menu deletes itself on close, so
 * pointers to it must not outlive that.
 */
#include "widgets/toolbar/PriorityMenu.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <array>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/PriorityColors.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/toolbar/ToolbarMenuLook.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

constexpr std::array<TaskPriority, 5> kMenuPriorities = {TaskPriority::none, TaskPriority::low,
                                                         TaskPriority::medium, TaskPriority::high,
                                                         TaskPriority::anyhow};

}  // namespace

QIcon priorityMenuIcon(TaskPriority priority) {
  constexpr int side = ToolbarStyle::kMenuIconPx;
  QIcon icon;
  // One pixmap per screen density: a side of 16 would give 16 and 32 pixels. The device pixel
  // ratio keeps both 16 units wide for the painter, so the same glyph call serves both.
  for (const int scale : {1, 2}) {
    QPixmap pixmap(side * scale, side * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new QPixmap holds undefined pixels, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIconGlyph(painter, priorityIconName(priority), QPointF(0, 0), side,
                  QColor::fromRgba(priorityColor(priority)));
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QMenu* makePriorityMenu(const TarpinColors& colors, QWidget* parent,
                        std::function<void(TaskPriority)> onPick) {
  auto* menu = new QMenu(parent);
  applyToolbarMenuLook(menu, colors);
  menu->setObjectName(QStringLiteral("PriorityMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setToolTipsVisible(false);
  for (const TaskPriority priority : kMenuPriorities) {
    QAction* entry = menu->addAction(priorityMenuIcon(priority), TaskPriorityX::label(priority));
    QObject::connect(entry, &QAction::triggered, menu, [onPick, priority] {
      if (onPick) onPick(priority);
    });
  }
  return menu;
}

PriorityButton::PriorityButton(Container& container, QWidget* parent)
    : BorderedMenuButton(container, parent) {
  setObjectName(QStringLiteral("PriorityButton"));
}

void PriorityButton::openMenu() {
  // The id is copied, so a later setTaskId does not redirect a menu that is already open.
  Container& c = container();
  const QString id = taskId_;
  menu_ =
      makePriorityMenu(c.read(themeColorsProvider).state(), this, [&c, id](TaskPriority priority) {
        const auto written = c.read(taskRepositoryProvider)->fields().setPriority(id, priority);
        if (!written)
          printDiagnostic(QStringLiteral("could not set the priority"), written.error());
      });
  menu_->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace nolvex
