// Shows the page blocks section of one task's first page on the theme's background, apart from
// the inspector, with its changes stored in a temporary database.
//
//   page_blocks_harness [--scene
//   sample|parts|text|groups|media|picture|math|charts|fruit|blank|empty]
//                       [--select-child] [--select N] [--hover N] [--open kinds|templates]
//                       [--record FILE] [--where FILE] [--link-chart N --link-after MS]
//                       [--preview] [--out OUT.png]
//     sample:   a heading, a text block hidden from the PDF and a checklist
//     parts:    the sample with a group holding a "Notes here" block
//     text:     one block of every text kind, a divider, a spacer and a table of contents
//     groups:   a decorated row group of a text and a checklist, an empty group, an open toggle
//               with one child and a question of each of the types pick one, pick any and yes/no
//     media:    an image with a caption, a gallery of three, a present and a missing file, a
//               profile and an embed, on generated pictures
//     picture:  one empty image block; the file picker answers a generated picture
//     math:     equations (drawn, unparsable, blank) and the other blocks that do more than text
//     charts:   a 4 x 4 table with totals sorted by its second column, a bar chart, a line chart,
//               a pie chart and stats with their own numbers, and a pie linked to the table
//     fruit:    an empty table of 2 columns and 3 rows and a new pie chart
//     blank:    one empty text block
//     synced:   one empty text block, beside a task "Launch plan" holding the
//               heading "Launch checklist"; with --record, FILE.other follows that task's page
//     --preview: a web API that previews every link, so an embed shows its card
//     --select-child: selects the first child of the first card
//     --select: selects the N-th card (from 1); --hover: shows the N-th card hovered
//     --open:   opens the add-block bar on its kind panel or its template list
//     --record: after every store, writes the page's blocks as read back from the database
//     --where:  writes the screen centre of every card's header and first field, of the empty
//               group's placeholder and of every table cell ("cell N R C"), one per line
//     --link-chart: MS milliseconds after start, links the N-th card (a chart) to the page's
//               first table through the toolbar handle, as the toolbar's source picker does
//   Without --out the section opens in a window.

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QEnterEvent>
#include <QFile>
#include <QPalette>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>

#include <QTimer>

#include "HarnessWindow.h"
#include "MediaSamples.h"
#include "core/cells/Container.h"
#include "models/page/PageBlockFactory.h"
#include "models/page/PageTable.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/toolbar/PageBlockToolbarController.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/CardHeader.h"
#include "widgets/inspector/pageblocks/DropSlot.h"
#include "widgets/inspector/pageblocks/FrameEditor.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"
#include "widgets/inspector/pageblocks/SyncedPicker.h"
#include "widgets/inspector/pageblocks/TableEditor.h"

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
  PageBlock toggle = blankPageBlock(PageBlockKind::toggle);
  toggle.title = QStringLiteral("Packing list");
  PageBlock inside = blankPageBlock(PageBlockKind::bullets);
  inside.links = {QStringLiteral("Charger"), QStringLiteral("Passport")};
  toggle.children = {inside};
  PageBlock choice = blankPageBlock(PageBlockKind::question);
  choice.title = QStringLiteral("Which venue?");
  choice.question = QuestionType::choice;
  choice.links = {QStringLiteral("Town hall"), QStringLiteral("Library")};
  choice.body = QStringLiteral("Library");
  PageBlock any = blankPageBlock(PageBlockKind::question);
  any.title = QStringLiteral("What do we bring?");
  any.question = QuestionType::checkboxes;
  any.checks = {{QStringLiteral("Snacks"), true}, {QStringLiteral("Chairs"), false}};
  PageBlock yesNo = blankPageBlock(PageBlockKind::question);
  yesNo.title = QStringLiteral("Is it booked?");
  yesNo.question = QuestionType::yesNo;
  yesNo.body = QStringLiteral("yes");
  return {row, blankPageBlock(PageBlockKind::frame), toggle, choice, any, yesNo};
}

// A synced checklist from another task; equations drawn, unparsable and blank; buttons with and
// without an openable link; a signature line, a signed and an empty pad, and a running countdown.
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
  return {synced,   quadratic, sum,  broken,  blankPageBlock(PageBlockKind::equation),
          button,   inert,     line, signed_, blankPageBlock(PageBlockKind::signatureDrawn),
          countdown};
}

PageBlock chartBlockOf(PageBlockKind kind, const QString& title, QList<PageBlockBar> bars) {
  PageBlock chart = blankPageBlock(kind);
  chart.title = title;
  chart.bars = std::move(bars);
  return chart;
}

// A table with totals sorted by its second column, then every chart kind with its own numbers
// and a pie reading from the table.
QList<PageBlock> chartsBlocks() {
  PageBlock table = blankPageBlock(PageBlockKind::table);
  table.totals = true;
  table.cells =
      sortTableRows({{QStringLiteral("Fruit"), QStringLiteral("Boxes"), QStringLiteral("Price"),
                      QStringLiteral("Note")},
                     {QStringLiteral("Apples"), QStringLiteral("12"), QStringLiteral("2.5"),
                      QStringLiteral("crisp")},
                     {QStringLiteral("Pears"), QStringLiteral("4"), QStringLiteral("3"), QString()},
                     {QStringLiteral("Plums"), QStringLiteral("1,200"), QStringLiteral("0.8"),
                      QStringLiteral("for jam")}},
                    1, false);
  const QList<PageBlockBar> own{{QStringLiteral("Mon"), 3},
                                {QStringLiteral("Tue"), 5},
                                {QStringLiteral("Wed"), 2},
                                {QStringLiteral("Thu"), 6.5}};
  PageBlock linked = chartBlockOf(PageBlockKind::chartPie, QStringLiteral("Boxes by fruit"), {});
  linked.sourceId = table.id;
  return {table,
          chartBlockOf(PageBlockKind::chart, QStringLiteral("Hours"), own),
          chartBlockOf(PageBlockKind::chartLine, QStringLiteral("Hours over the week"), own),
          chartBlockOf(PageBlockKind::chartPie, QStringLiteral("Share of hours"), own),
          chartBlockOf(PageBlockKind::stats, QStringLiteral("Figures"),
                       {{QStringLiteral("Runs"), 3}, {QString(), 2.5}}),
          linked};
}

QList<PageBlock> fruitBlocks() {
  PageBlock table = blankPageBlock(PageBlockKind::table);
  table.cells = emptyGrid(2, 3);
  return {table, blankPageBlock(PageBlockKind::chartPie)};
}

QString describeBlock(const PageBlock& block) {
  QString line = PageBlockKindX::name(block.kind);
  if (block.kind == PageBlockKind::table) {
    line += QStringLiteral(" %1x%2").arg(block.columnCount()).arg(block.rowCount());
    for (const QStringList& row : block.cells) line += QStringLiteral(" |") + row.join('|');
  }
  if (!block.title.isEmpty()) line += QStringLiteral(" \"%1\"").arg(block.title);
  if (!block.body.isEmpty()) line += QStringLiteral(" body \"%1\"").arg(block.body);
  if (block.image.hasPicture()) line += describeMediaPicture(block.image.path);
  if (PageBlockKindX::isChart(block.kind)) {
    QStringList bars;
    for (const PageBlockBar& bar : block.bars) {
      bars.append(QStringLiteral("%1=%2").arg(bar.label).arg(bar.value));
    }
    line += QStringLiteral(" bars [") + bars.join(", ") + ']';
    if (block.isLinked()) line += QStringLiteral(" linked");
  }
  if (!block.children.isEmpty()) {
    QStringList children;
    for (const PageBlock& child : block.children) children.append(describeBlock(child));
    line += QStringLiteral(" [") + children.join("; ") + ']';
  }
  return line;
}

// One line per top-level block: its kind, texts and numbers and, for a group, its children.
QString describeBlocks(const QList<PageBlock>& blocks) {
  QStringList lines;
  for (const PageBlock& block : blocks) lines.append(describeBlock(block));
  return lines.join('\n') + '\n';
}

// Where a script finds what it clicks and drags, in screen coordinates.
void writeHarnessPlaces(PageBlocksSection& section, const QString& path) {
  QStringList lines;
  const auto place = [&lines](const QString& name, const QWidget* widget) {
    if (!widget || !widget->isVisible()) return;
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    lines.append(QStringLiteral("%1 %2 %3").arg(name).arg(centre.x()).arg(centre.y()));
  };
  const QList<BlockCard*> cards = section.cards();
  for (int i = 0; i < cards.size(); ++i) {
    const QString n = QString::number(i + 1);
    place(QStringLiteral("header ") + n, cards.at(i)->header());
    if (const QWidget* editor = cards.at(i)->editor()) {
      const QList<BlockField*> fields = editor->findChildren<BlockField*>();
      if (!fields.isEmpty()) place(QStringLiteral("field ") + n, fields.first()->editor());
      const QList<QAbstractButton*> buttons = editor->findChildren<QAbstractButton*>();
      if (!buttons.isEmpty()) place(QStringLiteral("button ") + n, buttons.first());
      if (const auto* frame = qobject_cast<const FrameEditor*>(editor)) {
        place(QStringLiteral("placeholder ") + n, frame->slotAfter(std::nullopt));
      }
      if (const auto* table = qobject_cast<const TableEditor*>(editor)) {
        for (int r = 0; r < table->shownRows(); ++r) {
          for (int c = 0; c < table->shownColumns(); ++c) {
            place(QStringLiteral("cell %1 %2 %3").arg(n).arg(r).arg(c),
                  table->cell(r, c)->editor());
          }
        }
      }
    }
  }
  // The rows of an open synced-block picker.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (const auto* picker = qobject_cast<const SyncedPicker*>(window);
        picker && picker->isVisible()) {
      for (int i = 0; i < picker->rows().size(); ++i) {
        place(QStringLiteral("pick %1").arg(i + 1), picker->rows().at(i));
      }
    }
  }
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write((lines.join('\n') + '\n').toUtf8());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions(
      {{"scene",
        "sample, parts, text, groups, media, picture, math, charts, fruit, blank, synced or empty.",
        "scene", "sample"},
       {"select-child", "Select the first child of the first card.", ""},
       {"preview", "Preview every link through a stand-in web API.", ""},
       {"select", "Select the N-th card.", "n"},
       {"hover", "Show the N-th card hovered.", "n"},
       {"open", "Open the add-block bar: kinds or templates.", "face"},
       {"record", "Write the stored page here after every store.", "file"},
       {"where", "Write where the headers, fields and cells are here.", "file"},
       {"link-chart", "Link the N-th card's chart to the first table.", "n"},
       {"link-after", "Milliseconds before the chart is linked.", "ms", "0"},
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
  // The other task whose heading the synced scene offers.
  QString launchPlan;
  if (scene == QStringLiteral("synced")) {
    launchPlan = repo.tasks().createUnscheduled(QStringLiteral("Launch plan")).value().id;
    PageBlock heading = blankPageBlock(PageBlockKind::heading);
    heading.id = QStringLiteral("launch-heading");
    heading.title = QStringLiteral("Launch checklist");
    (void)repo.pages().setPageBlocks(launchPlan, 1, {heading});
  }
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
  const QList<PageBlock> blocks =
      scene == QStringLiteral("empty")     ? QList<PageBlock>()
      : scene == QStringLiteral("parts")   ? partsBlocks()
      : scene == QStringLiteral("text")    ? textKindBlocks()
      : scene == QStringLiteral("groups")  ? groupsBlocks()
      : scene == QStringLiteral("media")   ? mediaSampleBlocks(support.path())
      : scene == QStringLiteral("picture") ? QList<PageBlock>{blankPageBlock(PageBlockKind::image)}
      : scene == QStringLiteral("math")    ? mathBlocks()
      : scene == QStringLiteral("charts")  ? chartsBlocks()
      : scene == QStringLiteral("fruit")   ? fruitBlocks()
      : scene == QStringLiteral("synced")  ? QList<PageBlock>{blankPageBlock(PageBlockKind::text)}
      : scene == QStringLiteral("blank")   ? QList<PageBlock>{blankPageBlock(PageBlockKind::text)}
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
  if (args.isSet("where")) {
    // Written again as the page changes, so later steps find what appeared meanwhile.
    const QString where = args.value("where");
    writeHarnessPlaces(*section, where);
    auto* again = new QTimer(section);
    QObject::connect(again, &QTimer::timeout, section,
                     [section, where] { writeHarnessPlaces(*section, where); });
    again->start(300);
  }
  if (!launchPlan.isEmpty() && !record.isEmpty()) {
    // Edits through the synced block are stored on the other task, not through this page.
    auto* follow = new QTimer(section);
    QObject::connect(follow, &QTimer::timeout, section, [&repo, launchPlan, record] {
      const auto task = repo.tasks().getBlock(launchPlan);
      if (!task.ok() || !task.value()) return;
      QFile file(record + QStringLiteral(".other"));
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(describeBlocks(TaskBlockX::pageBlocksFor(**task, 1).valueOr(QList<PageBlock>()))
                       .toUtf8());
      }
    });
    follow->start(300);
  }
  if (args.isSet("link-chart")) {
    const int n = args.value("link-chart").toInt();
    QTimer::singleShot(args.value("link-after").toInt(), section, [section, &container, n] {
      const QList<BlockCard*> now = section->cards();
      if (n < 1 || n > now.size()) return;
      QString tableId;
      for (const BlockCard* card : now) {
        if (card->block().kind == PageBlockKind::table) {
          tableId = card->block().id;
          break;
        }
      }
      section->tree().select(now.at(n - 1)->block().id);
      // The handle is published after the frame.
      QTimer::singleShot(50, section, [&container, tableId] {
        const auto& handle = container.read(pageBlockToolbarProvider);
        if (handle && handle->setSource) (*handle->setSource)(tableId);
      });
    });
  }
  if (args.isSet("out")) {
    // Tall enough to show the whole page without scrolling.
    window.resize(window.width(), std::max(window.height(), section->sizeHint().height() + 40));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return window.grab().save(args.value("out")) ? 0 : 1;
  }
  return QApplication::exec();
}
