// Shows the page blocks section of one task's first page on the theme's background, apart from
// the inspector, with its changes stored in a temporary database.
//
//   page_blocks_harness [--scene sample|parts|text|groups|media|picture|empty] [--select-child] [--select N] [--hover N] [--open kinds|templates]
//                       [--record FILE] [--out OUT.png]
//     sample:   a heading, a text block hidden from the PDF and a checklist
//     parts:    the sample with a group holding a "Notes here" block
//     text:     one block of every text kind, a divider, a spacer and a table of contents
//     groups:   a decorated row group of a text and a checklist, then an empty group
//     media:    an image with a caption, a gallery of three, a present and a missing file, a
//               profile and an embed, on generated pictures
//     picture:  one empty image block; the file picker answers a generated picture
//     --preview: a web API that previews every link, so an embed shows its card
//     math:     equations (drawn, unparsable, blank) and the other blocks that do more than text
//     --select-child: selects the first child of the first card
//     --select: selects the N-th card (from 1); --hover: shows the N-th card hovered
//     --open:   opens the add-block bar on its kind panel or its template list
//     --record: after every store, writes the page's blocks as read back from the database
//   Without --out the section opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QEnterEvent>
#include <QFile>
#include <QPalette>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>

#include "HarnessWindow.h"
#include "MediaSamples.h"
#include "core/cells/Container.h"
#include "models/page/PageBlockFactory.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"

namespace {

using namespace nolvex;

QList<PageBlock> sampleBlocks() {
  PageBlock heading = blankPageBlock(PageBlockKind::heading);
  heading.title = QStringLiteral("Launch plan");
  PageBlock text = blankPageBlock(PageBlockKind::text);
  text.body = QStringLiteral("Notes for the team only.");
  text.hidden = true;
  PageBlock checklist = blankPageBlock(PageBlockKind::checklist);
  checklist.checks = {{QStringLiteral("Book the room"), true},
                      {QStringLiteral("Send the invitation"), false}};
  return {heading, text, checklist};
}

QList<PageBlock> textKindBlocks() {
  PageBlock heading = blankPageBlock(PageBlockKind::heading);
  heading.title = QStringLiteral("Launch plan");
  heading.body = QStringLiteral("What we ship on Friday.");
  PageBlock text = blankPageBlock(PageBlockKind::text);
  text.body = QStringLiteral("# Notes\nKeep it **short** and *kind*.\n- [x] draft\n> ship it");
  PageBlock checklist = blankPageBlock(PageBlockKind::checklist);
  checklist.checks = {{QStringLiteral("Book the room"), true},
                      {QStringLiteral("Send the invitation"), false}};
  PageBlock numbered = blankPageBlock(PageBlockKind::numbered);
  numbered.links = {QStringLiteral("Open the doors"), QStringLiteral("Greet everyone")};
  PageBlock code = blankPageBlock(PageBlockKind::code);
  code.title = QStringLiteral("sh");
  code.body = QStringLiteral("make release\n./ship --now");
  PageBlock callout = blankPageBlock(PageBlockKind::callout);
  callout.body = QStringLiteral("Bring the spare cable.");
  PageBlock quote = blankPageBlock(PageBlockKind::quote);
  quote.body = QStringLiteral("Simple things should be simple.");
  quote.title = QStringLiteral("\u2014 a wise person");
  PageBlock subtitle = blankPageBlock(PageBlockKind::subtitle);
  subtitle.title = QStringLiteral("After the launch");
  PageBlock spacer = blankPageBlock(PageBlockKind::spacer);
  spacer.space = 32;
  return {heading,
          text,
          checklist,
          numbered,
          code,
          callout,
          quote,
          blankPageBlock(PageBlockKind::divider),
          subtitle,
          spacer,
          blankPageBlock(PageBlockKind::tableOfContents)};
}

QList<PageBlock> partsBlocks() {
  PageBlock group = blankPageBlock(PageBlockKind::frame);
  group.children = {blankPageBlock(PageBlockKind::pageNotes)};
  return sampleBlocks() << group;
}

// A decorated row group holding a text and a checklist, then an empty group.
QList<PageBlock> groupsBlocks() {
  PageBlock row = blankPageBlock(PageBlockKind::frame);
  row.frame.direction = FrameDirection::row;
  row.frame.wrap = false;
  row.frame.fill = 0x2233AA88;
  row.frame.border = 0xFF33AA88;
  row.frame.radius = 12;
  row.frame.padding = 8;
  PageBlock text = blankPageBlock(PageBlockKind::text);
  text.body = QStringLiteral("Side by side");
  text.grow = true;
  PageBlock checklist = blankPageBlock(PageBlockKind::checklist);
  checklist.checks = {{QStringLiteral("Book the room"), true}};
  row.children = {text, checklist};
  return {row, blankPageBlock(PageBlockKind::frame)};
}

// A synced checklist from another task; equations drawn, unparsable and blank; buttons with and without an openable link; a
// signature line, a signed and an empty pad, and a running countdown.
QList<PageBlock> mathBlocks() {
  PageBlock quadratic = blankPageBlock(PageBlockKind::equation);
  quadratic.body = QStringLiteral("x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}");
  quadratic.title = QStringLiteral("The quadratic formula");
  PageBlock sum = blankPageBlock(PageBlockKind::equation);
  sum.body = QStringLiteral("\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}");
  PageBlock broken = blankPageBlock(PageBlockKind::equation);
  broken.body = QStringLiteral("\\frac{a}");
  PageBlock button = blankPageBlock(PageBlockKind::button);
  button.title = QStringLiteral("Open the agenda");
  button.links = {QStringLiteral("https://example.com/agenda")};
  PageBlock inert = blankPageBlock(PageBlockKind::button);
  inert.links = {QStringLiteral("example.com")};
  PageBlock line = blankPageBlock(PageBlockKind::signature);
  line.title = QStringLiteral("Ada Lovelace");
  PageBlock signed_ = blankPageBlock(PageBlockKind::signatureDrawn);
  signed_.body = QStringLiteral(
      "[{\"pts\":[[30.0,60.0],[42.0,30.0],[50.0,62.0],[60.0,28.0],[72.0,60.0],[90.0,45.0],"
      "[120.0,50.0],[150.0,40.0]],\"c\":4294506229,\"w\":2.0,\"t\":\"pen\"},"
      "{\"pts\":[[170.0,44.0]],\"c\":4294506229,\"w\":2.0,\"t\":\"pen\"}]");
  signed_.title = QStringLiteral("A. L.");
  PageBlock countdown = blankPageBlock(PageBlockKind::countdown);
  countdown.title = QStringLiteral("Launch day");
  countdown.links = {QStringLiteral("2025-06-12T07:00:00.000Z")};
  PageBlock synced = blankPageBlock(PageBlockKind::synced);
  synced.sourceId = QStringLiteral("errands-list");
  return {synced, quadratic, sum,  broken,  blankPageBlock(PageBlockKind::equation),
          button,    inert, line,   signed_,
          blankPageBlock(PageBlockKind::signatureDrawn), countdown};
}

// One line per top-level block: its kind and, for a group, its children's kinds.
QString describeBlocks(const QList<PageBlock>& blocks) {
  QStringList lines;
  for (const PageBlock& block : blocks) {
    QString line = PageBlockKindX::name(block.kind);
    if (block.kind == PageBlockKind::table) {
      line += QStringLiteral(" %1x%2").arg(block.columnCount()).arg(block.rowCount());
    }
    if (!block.title.isEmpty()) line += QStringLiteral(" \"%1\"").arg(block.title);
    if (block.image.hasPicture()) line += describeMediaPicture(block.image.path);
    lines.append(line);
  }
  return lines.join('\n') + '\n';
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"scene", "sample, parts, text, groups, media, picture, math or empty.", "scene",
                    "sample"},
                   {"select-child", "Select the first child of the first card.", ""},
                   {"preview", "Preview every link through a stand-in web API.", ""},
                   {"select", "Select the N-th card.", "n"},
                   {"hover", "Show the N-th card hovered.", "n"},
                   {"open", "Open the add-block bar: kinds or templates.", "face"},
                   {"record", "Write the stored page here after every store.", "file"},
                   {"out", "Render the section to this PNG instead of opening a window.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  useHarnessPlanner(container, support.path(), QDateTime(QDate(2025, 6, 10), QTime(10, 30)));
  const QString scene = args.value("scene");
  if (scene == QStringLiteral("picture")) answerPicturePicks(container, support.path());
  if (args.isSet("preview")) usePreviewApi(container);
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  const QDateTime start(QDate(2025, 6, 10), QTime(11, 0));
  const QString id =
      repo.tasks()
          .createBlock(start, start.addSecs(3600), {.title = QStringLiteral("Launch")})
          .value()
          .id;
  // The other task whose checklist the math scene's synced block shows.
  if (scene == QStringLiteral("math")) {
    const QString errands = repo.tasks().createUnscheduled(QStringLiteral("Errands")).value().id;
    PageBlock list = blankPageBlock(PageBlockKind::checklist);
    list.id = QStringLiteral("errands-list");
    list.checks = {{QStringLiteral("Post the letters"), true},
                   {QStringLiteral("Pick up the keys"), false}};
    (void)repo.pages().setPageBlocks(errands, 1, {list});
  }
  // A note for the text scene's link suggestions.
  if (scene == QStringLiteral("text"))
    (void)repo.tasks().createUnscheduled(QStringLiteral("Launch notes"));
  const QList<PageBlock> blocks = scene == QStringLiteral("empty")   ? QList<PageBlock>()
                                  : scene == QStringLiteral("parts")  ? partsBlocks()
                                  : scene == QStringLiteral("text")   ? textKindBlocks()
                                  : scene == QStringLiteral("groups") ? groupsBlocks()
                                  : scene == QStringLiteral("media")
                                      ? mediaSampleBlocks(support.path())
                                  : scene == QStringLiteral("picture")
                                      ? QList<PageBlock>{blankPageBlock(PageBlockKind::image)}
                                  : scene == QStringLiteral("math")   ? mathBlocks()
                                                                      : sampleBlocks();
  (void)repo.pages().setPageBlocks(id, 1, blocks);
  const QString record = args.value("record");

  QWidget window;
  window.setWindowTitle(QStringLiteral("Page blocks"));
  window.resize(460, 760);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(16, 16, 16, 16);
  PageBlocksInput input;
  input.blocks = TaskBlockX::pageBlocksFor(*repo.tasks().getBlock(id).value(), 1);
  input.onChanged = [&repo, id, record](const QList<PageBlock>& changed) {
    const Status status = repo.pages().setPageBlocks(id, 1, changed);
    if (!record.isEmpty()) {
      const auto row = repo.tasks().getBlock(id);
      QFile file(record);
      if (row.ok() && row.value() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(
            describeBlocks(TaskBlockX::pageBlocksFor(*row.value(), 1).valueOr(QList<PageBlock>()))
                .toUtf8());
      }
    }
    return status;
  };
  input.taskId = id;
  auto* section = new PageBlocksSection(container, std::move(input));
  auto* scroll = new QScrollArea(&window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(section);
  layout->addWidget(scroll);
  window.show();

  const QList<BlockCard*> cards = section->cards();
  if (args.isSet("select")) {
    const int n = args.value("select").toInt();
    if (n >= 1 && n <= cards.size()) section->tree().select(cards.at(n - 1)->block().id);
  }
  if (args.isSet("select-child") && !cards.isEmpty() &&
      !cards.first()->block().children.isEmpty()) {
    section->tree().select(cards.first()->block().children.first().id);
  }
  if (args.isSet("hover")) {
    const int n = args.value("hover").toInt();
    if (n >= 1 && n <= cards.size()) {
      QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
      QApplication::sendEvent(cards.at(n - 1), &enter);
    }
  }
  if (args.value("open") == QStringLiteral("kinds")) {
    section->addBar()->setFace(AddBlockBar::Face::kinds);
  } else if (args.value("open") == QStringLiteral("templates")) {
    section->addBar()->setFace(AddBlockBar::Face::templates);
  }
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  // Pictures decode on workers: their views take them on the next turns.
  QThreadPool::globalInstance()->waitForDone(5000);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  if (args.isSet("out")) {
    // Tall enough to show the whole page without scrolling.
    window.resize(window.width(), std::max(window.height(), section->sizeHint().height() + 40));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return window.grab().save(args.value("out")) ? 0 : 1;
  }
  return QApplication::exec();
}
