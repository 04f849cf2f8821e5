// Plays the mini-games as a person would: a dashboard-coloured top pane that shows the game hub
// (inset 8) while it is open, and a lower pane with the timeline, or the board of the game being
// played. The hub opens at start unless --closed is given; G opens it again, as the dashboard's
// games tile does.
//
//   games_harness [--game pop|dodge] [--closed] [--out OUT.png --at MILLISECONDS]
//   Without --out it stays open to be played; with it the window is saved after the given time.

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QShortcut>
#include <QTimer>
#include <optional>

#include "HeroSheetBackdrop.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/game/GameCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "widgets/companion/CompanionAssets.h"
#include "widgets/game/GameCanvas.h"
#include "widgets/game/GameHubOverlay.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {
namespace {

constexpr int kGamesTopHeight = 330;
constexpr int kGamesGutter = 12;

// The two panes of the home screen, reduced to what the games touch.
class GamesWindow final : public QWidget {
 public:
  explicit GamesWindow(Container& container)
      : container_(container), backdrop_(new HeroSheetBackdrop(std::vector<double>{})) {
    backdrop_->setParent(this);
    setWindowTitle(QStringLiteral("Games"));
    container_.listen(gameHubOpenProvider, this, [this](bool) { showHub(); });
    container_.listen(activeGameProvider, this, [this](const auto&) { showLower(); });
    auto* open = new QShortcut(QKeySequence(Qt::Key_G), this);
    connect(open, &QShortcut::activated, this,
            [this] { container_.set(gameHubOpenProvider, true); });
    showHub();
    showLower();
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    backdrop_->setGeometry(rect());
    place();
  }

 private:
  QRect topRect() const {
    return QRect(kGamesGutter, kGamesGutter, width() - 2 * kGamesGutter, kGamesTopHeight);
  }
  QRect lowerRect() const {
    const int top = kGamesTopHeight + 3 * kGamesGutter;
    return QRect(kGamesGutter, top, width() - 2 * kGamesGutter, height() - top - kGamesGutter);
  }
  void place() {
    if (hub_) hub_->setGeometry(topRect().adjusted(8, 8, -8, -8));
    if (lower_) lower_->setGeometry(lowerRect());
  }
  void showHub() {
    const bool open = container_.read(gameHubOpenProvider);
    if (open == (hub_ != nullptr)) return;
    if (open) {
      hub_ = new GameHubOverlay(container_, this);
      hub_->show();
    } else {
      hub_->deleteLater();
      hub_ = nullptr;
    }
    place();
  }
  void showLower() {
    if (lower_) lower_->deleteLater();
    const auto game = container_.read(activeGameProvider);
    lower_ = game ? static_cast<QWidget*>(new GameCanvas(container_, *game, this))
                  : new TimelineCanvas(container_, this);
    lower_->show();
    place();
    if (game) lower_->setFocus();
  }

  Container& container_;
  HeroSheetBackdrop* backdrop_;
  QWidget* hub_ = nullptr;
  QWidget* lower_ = nullptr;
};

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"game", "Start this game (pop or dodge) at once.", "game"},
                   {"closed", "Start with the hub closed."},
                   {"out", "Save the window to this PNG after --at milliseconds.", "png"},
                   {"at", "Milliseconds before the window is saved.", "ms", "1500"}});
  args.process(app);

  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  container.overrideWith(motionEnabledProvider, true);
  CompanionAssets::instance().load();

  container.set(gameHubOpenProvider, !args.isSet("closed"));
  if (args.isSet("game")) {
    container.set(activeGameProvider, std::optional<GameKind>(args.value("game") == "pop"
                                                                  ? GameKind::pop
                                                                  : GameKind::dodge));
  }
  GamesWindow window(container);
  window.resize(1360, 860);
  window.show();
  if (args.isSet("out")) {
    QTimer::singleShot(args.value("at").toInt(), &window, [&window, &args] {
      QApplication::exit(window.grab().save(args.value("out")) ? 0 : 1);
    });
  }
  return QApplication::exec();
}
