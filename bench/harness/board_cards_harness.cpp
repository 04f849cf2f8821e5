// Shows one board card of each kind side by side, in a light and a dark theme, to look at them
// as a person would: a picture, a link, a note, a tinted note, a comment, a task, a sound file, a
// PDF and a section.
//
//   board_cards_harness [--out OUT.png]
//   Without --out the sheet opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/BundledFonts.h"
#include "theme/PackColorSets.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardItemView.h"

namespace {

using namespace nolvex;

// Builds two rows of the same cards, one per brightness, and stacks them in one window that is
// grabbed or left open. themeRow gives each row its own temporary folder, container and
// repository, so the themes share no state. Within a row the overrides come first, then the stored
// task and board items, then a BoardItemView for each item. main draws the picture file the image
// card points to before it builds either row.
constexpr int kSheetGap = 8;

// The panel belongs to its Qt parent and is only pointed to here. Members are destroyed in reverse
// order, so the container goes before the folder its data is kept in.
struct ThemeRow {
  QTemporaryDir support;
  std::unique_ptr<Container> container;
  QWidget* panel = nullptr;
};

std::unique_ptr<ThemeRow> themeRow(Brightness brightness, const QString& picture, QWidget* parent) {
  auto row = std::make_unique<ThemeRow>();
  row->container = std::make_unique<Container>();
  Container& c = *row->container;
  // The folders must be overridden before the repository is first read below, so that its files
  // land in the temporary folder.
  c.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                         std::make_shared<RootedAppFolders>(row->support.path())));
  // Answers the theme request at once with an empty result, so the sheet does not depend on the
  // network.
  c.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  ThemePack pack = defaultThemePack();
  const TarpinColors base = pack.colorsOrDefault();
  // The dark row uses the default pack's colours as they are; the light one derives a new set but
  // keeps both accents.
  if (brightness == Brightness::light) {
    pack.colors = derivedColorSet(Brightness::light, 0xFFB0A890, base.accent, base.accent2);
  }
  c.overrideWith(activeThemePackProvider, pack);

  auto& repo = *c.read(taskRepositoryProvider);
  // The task card's content is a task id, so the task has to exist, and be completed, before its
  // card is built.
  const QString done =
      repo.tasks().createUnscheduled(QStringLiteral("Pick the tiles for the hallway")).value().id;
  (void)repo.completion().complete(done);
  struct Card {
    BoardItemKind kind;
    QString content;
    QString label;
    std::optional<quint32> colour;
  };
  const std::vector<Card> cards{
      {BoardItemKind::image, picture, {}, {}},
      {BoardItemKind::link, QStringLiteral("https://example.org/a/b"), {}, {}},
      {BoardItemKind::note,
       QStringLiteral("Warm light, linen, a little brass.\nNo chrome."),
       {},
       {}},
      {BoardItemKind::note, QStringLiteral("Rust red for the door."), {}, 0xFF7C4A4A},
      {BoardItemKind::comment, QStringLiteral("Too dark for the north room?"), {}, {}},
      {BoardItemKind::task, done, {}, {}},
      {BoardItemKind::file, QStringLiteral("/music/rain.ogg"), {}, {}},
      {BoardItemKind::file, QStringLiteral("/docs/quote.pdf"), {}, {}},
      {BoardItemKind::section, {}, QStringLiteral("Hallway"), {}},
  };
  row->panel = new QWidget(parent);
  row->panel->setAutoFillBackground(true);
  QPalette palette = row->panel->palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(c.read(themeColorsProvider).state().background));
  row->panel->setPalette(palette);
  int x = kSheetGap;
  int height = 0;
  for (const Card& card : cards) {
    auto added =
        repo.boards().addBoardItem({0, 0}, std::nullopt, card.kind, card.content, card.label);
    // An item the store refuses is left out without leaving a gap, since x moves on only after a
    // view is placed.
    if (!added) continue;
    BoardItem item = added.value();
    if (card.colour) {
      (void)repo.boards().setBoardItemColor(item.id, card.colour);
      // The item was copied from the add result before the colour was stored, so the copy handed
      // to the view needs it too.
      item.colorValue = card.colour;
    }
    if (card.kind == BoardItemKind::section) {
      // This size is set on the copy alone; the stored section keeps its own.
      item.width = 240;
      item.height = 160;
    }
    auto* view = new BoardItemView(c, item, false, {}, row->panel);
    view->move(x, kSheetGap);
    x += view->width() + kSheetGap;
    height = std::max(height, view->height());
  }
  // x already includes the left margin and a gap after the last card: widths of 100 and 50 give 8
  // + 100 + 8 + 50 + 8 = 174. Height still needs both margins added.
  row->panel->setFixedSize(x, height + 2 * kSheetGap);
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the sheet to this PNG instead of keeping it open.", "png"}});
  args.process(app);
  QTemporaryDir pictures;
  const QString picture = pictures.filePath(QStringLiteral("hallway.png"));
  QImage image(1200, 800, QImage::Format_RGB32);
  // Red climbs from 60 to 209 across and green from 110 to 209 down, so cropping or flipping would
  // show in the card.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(60 + x / 8, 110 + y / 8, 150));
  }
  image.save(picture);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Board cards"));
  auto light = themeRow(Brightness::light, picture, &window);
  auto dark = themeRow(Brightness::dark, picture, &window);
  dark->panel->move(0, light->panel->height());
  window.resize(std::max(light->panel->width(), dark->panel->width()),
                light->panel->height() + dark->panel->height());
  window.show();
  // Lets the shown cards handle their queued layout, loading and paint events before the grab,
  // with each pass limited to about 10 ms.
  for (int i = 0; i < 50; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
