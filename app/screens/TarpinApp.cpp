/*
 * Assembles the planner's root widget and joins it to the container's cells. The constructor makes
 * the shell and its companions, then puts the database notice above the shell, which washedShell
 * lays over the theme's background and the wash. Next come the drivers, which are handed the
 * window as parent and then left to themselves. Last, connectQuickSheets publishes the shortcut
 * list and ties each shell request to the sheet it opens, so whatever raises a request needs no
 * pointer to this window.
 */
#include "screens/TarpinApp.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "screens/AppShell.h"
#include "screens/DatabaseNotice.h"
#include "screens/DesktopPresenceBinding.h"
#include "screens/RootStartWork.h"
#include "state/account/AccountSyncDriver.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/companion/ChiptuneDriver.h"
#include "state/companion/CompanionSfxDriver.h"
#include "state/companion/UpdateNoticeDriver.h"
#include "state/palette/ShortcutLines.h"
#include "state/shell/AppIconDriver.h"
#include "state/shell/ShellRequests.h"
#include "state/sync/CloudSyncDriver.h"
#include "state/webapi/InboxDriver.h"
#include "theme/ThemeColors.h"
#include "widgets/common/AlertOverlay.h"
#include "widgets/common/InputModeScope.h"
#include "widgets/common/SmallTextLift.h"
#include "widgets/companion/GlobalTypingBlips.h"
#include "widgets/hero/AppBackdropWash.h"
#include "widgets/home/ShortcutTable.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/theme/ThemeSoundDriver.h"

namespace nolvex {

// Members are initialised in the order the header declares them, and `shell_` has to exist before
// washedShell places it in the grid. Each object gets the window as parent, which is why the raw
// pointers are not deleted here.
TarpinApp::TarpinApp(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      inputMode_(new InputModeScope(container, this)),
      shell_(new AppShell(container, this)),
      alerts_(new AlertOverlay(container, this)),
      presence_(new DesktopPresenceBinding(container, this,
                                           [&container] { requestQuickCapture(container); })) {
  setObjectName(QStringLiteral("TarpinApp"));
  // The bunny's coat colours the accents and the playhead of every view while it is on.
  followBunnyAccents(container, this);
  // In the touch preset small text is lifted everywhere.
  new SmallTextLift(container, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new DatabaseNotice(container, this));
  // The stretch of 1 gives the shell all the height that the notice does not take.
  layout->addWidget(washedShell(), 1);
  // No pointer to the drivers is kept: the parent passed to them ties their life to the window's.
  new RootStartWork(container, this);
  new AccountSyncDriver(container, this);
  new CloudSyncDriver(container, this);
  new InboxDriver(container, this);
  new ThemeSoundDriver(container, this);
  new ChiptuneDriver(container, this);
  new CompanionSfxDriver(container, this);
  new UpdateNoticeDriver(container, this);
  new AppIconDriver(container, this);
  new GlobalTypingBlips(container, this);
  connectQuickSheets();
}

QWidget* TarpinApp::washedShell() {
  // The window's background colour, the wash over it, and the shell over both: the home screen
  // lets the wash glow through between its panes.
  setAutoFillBackground(true);
  // Only the Window role changes; the other roles keep what the widget's current palette holds.
  const auto applyBackground = [this] {
    QPalette p = palette();
    p.setColor(QPalette::Window,
               QColor::fromRgba(container_.read(themeColorsProvider).state().background));
    setPalette(p);
  };
  // Called once directly so that the colour is right from the start, without waiting for a theme
  // change to reach the listener.
  applyBackground();
  container_.listen(themeColorsProvider, this,
                    [applyBackground](const auto&) { applyBackground(); });
  auto* stage = new QWidget(this);
  auto* stack = new QGridLayout(stage);
  stack->setContentsMargins(0, 0, 0, 0);
  // Both widgets go into cell (0, 0) and so cover the same area. Adding the shell moves it from
  // the window to the stage, after the wash was created there, which places it in front; in the
  // opposite order the wash would cover it.
  stack->addWidget(new AppBackdropWash(container_, stage), 0, 0);
  stack->addWidget(shell_, 0, 0);
  return stage;
}

void TarpinApp::connectQuickSheets() {
  std::vector<ShortcutLine> lines;
  for (const ShortcutEntry& row : kShortcuts()) {
    lines.push_back(ShortcutLine{row.keys, row.description, row.group});
  }
  container_.set(shortcutLinesProvider, std::move(lines));

  // The window is the context object of every connection below, so Qt drops them when it is
  // destroyed and no lambda runs with a dangling `this`.
  const ShellRequests* requests = &container_.read(shellRequestsProvider);
  connect(requests, &ShellRequests::quickCaptureRequested, this,
          [this] { showQuickCapture(container_, this); });
  connect(requests, &ShellRequests::commandPaletteRequested, this,
          [this] { showCommandPalette(container_, this); });
  connect(requests, &ShellRequests::shortcutSheetRequested, this,
          [this] { showShortcutSheet(container_, this); });
  connect(requests, &ShellRequests::dayPlanRequested, this,
          [this] { showDayPlan(container_, this); });
  connect(requests, &ShellRequests::linkGraphRequested, this,
          [this] { showLinkGraph(container_, this); });
  connect(requests, &ShellRequests::focusTemplatesRequested, this,
          [this] { showFocusTemplates(container_, this); });
}

}  // namespace nolvex
