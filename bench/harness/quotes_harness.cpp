// Renders the dashboard's quotes tile at its full 6 × 5 units on glass over a coloured backdrop,
// with the built-in quote; with --dialog the pool holds a second quote and the quotes dialog
// is open over the sheet.
//
//   quotes_harness [--out OUT.png] [--dialog]
//   Without --out the sheet opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "HarnessSettle.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/HeroTileContent.h"
#include "widgets/hero/QuotesDialog.h"

namespace {

using namespace nolvex;

class QuotesBackdrop final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient wash(0, 0, width(), height());
    wash.setColorAt(0, QColor(0x1B, 0x4D, 0x6B));
    wash.setColorAt(0.5, QColor(0x5B, 0x2A, 0x86));
    wash.setColorAt(1, QColor(0xC2, 0x5B, 0x3F));
    painter.fillRect(rect(), wash);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the sheet to this PNG instead of keeping it open.", "png"},
                   {"dialog", "Add a second quote and open the quotes dialog."}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();

  QuotesBackdrop window;
  window.setWindowTitle(QStringLiteral("Quotes"));
  HeroTilePlacement quotes;
  quotes.tile = HeroTile::quotes;
  quotes.state = HeroTileState::full;
  auto* tile = new HeroTileContent(container, quotes, &window);
  tile->setGeometry(24, 24, 400, 362);
  window.resize(args.isSet("dialog") ? 960 : 448, args.isSet("dialog") ? 720 : 410);
  window.show();
  settleHarness(200);
  if (args.isSet("dialog")) {
    if (!settings.addQuote(QStringLiteral("Seneca"),
                           QStringLiteral("While we wait for life, life passes."))) {
      return 1;
    }
    settleHarness(100);
    showQuotesDialog(container, &window);
    settleHarness(300);
  }
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
