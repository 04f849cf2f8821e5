#include "screens/TarpinApp.h"

#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "screens/AppShell.h"
#include "screens/DatabaseNotice.h"
#include "screens/DesktopPresenceBinding.h"
#include "screens/RootStartWork.h"
#include "state/account/AccountSyncDriver.h"
#include "state/palette/ShortcutLines.h"
#include "state/shell/ShellRequests.h"
#include "state/sync/CloudSyncDriver.h"
#include "widgets/common/AlertOverlay.h"
#include "widgets/common/InputModeScope.h"
#include "widgets/home/ShortcutTable.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/theme/ThemeSoundDriver.h"

namespace nolvex {

TarpinApp::TarpinApp(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      inputMode_(new InputModeScope(container, this)),
      shell_(new AppShell(container, this)),
      alerts_(new AlertOverlay(container, this)),
      presence_(new DesktopPresenceBinding(container, this,
                                           [&container] { requestQuickCapture(container); })) {
  setObjectName(QStringLiteral("TarpinApp"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new DatabaseNotice(container, this));
  layout->addWidget(shell_, 1);
  new RootStartWork(container, this);
  new AccountSyncDriver(container, this);
  new CloudSyncDriver(container, this);
  new ThemeSoundDriver(container, this);
  connectQuickSheets();
}

void TarpinApp::connectQuickSheets() {
  std::vector<ShortcutLine> lines;
  for (const ShortcutEntry& row : kShortcuts()) {
    lines.push_back(ShortcutLine{row.keys, row.description, row.group});
  }
  container_.set(shortcutLinesProvider, std::move(lines));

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
