// Shows the toolbar's kit on a planner window (a row of tool buttons in each of their states, a
// divider and a stepper in the scrolling row, the top bar's gear and the lane gutter's header) to
// look at it as a person would, and optionally points at one control to show its tooltip.
//
//   toolbar_harness [--width PX] [--hover gear|chevron|plain|disabled] [--popover]
//                   [--picker date|time] [--weekdays] [--seal new|sealed] [--page-layout]
//                   [--multi] [--recipes] [--builder]
//     --width below 700 gives the touch preset; --hover moves the real pointer there after a
//     moment; --popover opens a popover above the stepper; --picker opens a picker dialog;
//     --weekdays opens the weekday repeat popover for a task that repeats on Mon, Wed and Fri;
//     --seal opens the seal popover of a completed task in its form without or with a seal (three
//     emoji entered);
//     --page-layout opens the page-layout popover of page 1 with two sections left out; --multi
//     shows the row of three selected tasks; --recipes opens the recipes popover with two
//     recipes; --builder opens the recipe builder with two steps on.

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "HarnessSeal.h"
#include "core/cells/Container.h"
#include "models/palette/RecipeStep.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ScrollableToolbarRow.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/home/TopBar.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/gutter/TrackGutterHeader.h"
#include "widgets/toolbar/MultiBlockActions.h"
#include "widgets/toolbar/PageLayoutPopover.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverCheckRow.h"
#include "widgets/toolbar/PriorityChip.h"
#include "widgets/toolbar/RecipeBuilderPopover.h"
#include "widgets/toolbar/RecipesPopover.h"
#include "widgets/toolbar/SealPopover.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/ToolbarStyle.h"
#include "widgets/toolbar/WeekdaySetPopover.h"

namespace nolvex {
namespace {

// The colour is copied into the label's palette when it is built, so the label does not follow a
// later theme change. Plain text format keeps Qt from reading the caption as markup.
QLabel* caption(const QString& text, const TarpinColors& colors, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
  label->setPalette(palette);
  return label;
}

// Plain pointers into one widget tree: they hold until main deletes the window. The map lets
// --hover find a control by name, and the stepper is the anchor that popovers open above.
struct Kit {
  QWidget* window;
  QMap<QString, QWidget*> named;
  StepperTool* stepper;
};

// Stacks the top bar, the gutter header, a caption and the tool strip from top to bottom. The
// container must outlive the returned window, since its widgets are built on it.
Kit buildKit(Container& container, int width) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("Nolvex toolbar kit"));
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(colors.background));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* bar = new TopBar(container, window);
  column->addWidget(bar);
  auto* gutter = new TrackGutterHeader(container, window);
  gutter->setFixedSize(116, 34);
  column->addWidget(gutter);
  column->addWidget(caption(QStringLiteral("plain · active · danger · tinted · disabled · pressed "
                                           "| stepper | more tools"),
                            colors, window));

  auto* strip = new QWidget(window);
  QPalette stripPalette = strip->palette();
  stripPalette.setColor(QPalette::Window, QColor::fromRgba(colors.surface));
  strip->setPalette(stripPalette);
  strip->setAutoFillBackground(true);
  // The strip is taller for touch: a width of 699 gives 46 pixels, 700 gives 36.
  strip->setFixedHeight(width < 700 ? 46 : 36);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroller = new ScrollableToolbarRow(strip);
  stripLayout->addWidget(scroller);

  Kit kit{window, {}, nullptr};
  // Created without a parent, because it is handed to the scroller by setRow once it has been
  // filled.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->setSpacing(2);
  // Puts the icon in the row and also records it under its name, which makes it a valid --hover
  // target. The icon is returned so that the caller can go on to change its state.
  const auto add = [&](const QString& name, ToolIconOptions options) {
    auto* icon = new ToolIcon(container, std::move(options), row);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    kit.named.insert(name, icon);
    return icon;
  };
  add("plain", {.icon = "edit", .tooltip = "Select", .onTap = [] {}});
  add("active", {.icon = "lock", .tooltip = "Unlock timeline", .onTap = [] {}, .active = true});
  add("danger", {.icon = "delete", .tooltip = "Delete", .onTap = [] {}, .danger = true});
  add("tinted", {.icon = "palette", .tooltip = "Theme", .onTap = [] {}, .tint = 0xFF2DD4C7});
  // The only icon here without an onTap. It sets the danger flag as well, so the sample shows how
  // the two combine.
  add("disabled", {.icon = "undo", .tooltip = "Undo", .danger = true});
  // Holds the button down from code, so the pressed look stays without a mouse button being held.
  add("pressed", {.icon = "redo", .tooltip = "Redo Create block", .onTap = [] {}})->setDown(true);
  layout->addWidget(new ToolbarDivider(container, row), 0, Qt::AlignVCenter);
  // The stepper's callback has to reach the stepper, which does not exist until its constructor
  // returns. The callback therefore shares this holder, which is filled just afterwards. QPointer
  // turns null when the stepper is destroyed, so a late call does nothing.
  auto shown = std::make_shared<QPointer<StepperTool>>();
  kit.stepper = new StepperTool(
      container, 5,
      {1, 9, 1, QStringLiteral("Brush size — hold to slide"), QStringLiteral("Thinner"),
       QStringLiteral("Thicker")},
      [shown](int v) {
        // Feeds the new value back into the stepper, so the number it shows follows the change.
        if (*shown) (*shown)->setValue(v);
      },
      {}, row);
  *shown = kit.stepper;
  layout->addWidget(kit.stepper, 0, Qt::AlignVCenter);
  layout->addWidget(new ToolbarDivider(container, row), 0, Qt::AlignVCenter);
  // Lengthens the row to give it something to scroll. These icons are registered too, so --hover
  // folder works as well as the names listed in the usage text.
  for (const char* icon : {"today", "folder", "hub", "search", "view_timeline", "image",
                           "text_fields", "format_bold", "format_italic", "code"}) {
    add(QString::fromLatin1(icon), {.icon = icon, .tooltip = icon, .onTap = [] {}});
  }
  scroller->setRow(row);
  column->addWidget(strip);
  // Takes up the spare height, which keeps the rows together at the top of the window.
  column->addStretch(1);
  // These two controls belong to the top bar and the gutter header, so they do not pass through
  // add and are registered separately.
  kit.named.insert("gear", bar->settingsButton());
  kit.named.insert("chevron", gutter->chevron());
  window->resize(width, 560);
  return kit;
}

// Built without a parent, for showAbovePopover to place. Its stepper ignores changes, unlike the
// one in the row, which writes them back.
QWidget* popoverContent(Container& container) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(new StepperTool(container, 16,
                                    {4, 300, 8, QStringLiteral("How much space"),
                                     QStringLiteral("Less space"), QStringLiteral("More space")},
                                    [](int) {}),
                    0, Qt::AlignHCenter);
  auto* actions = new QHBoxLayout;
  // One action gets no handler and the other an empty one, so both forms of the button can be
  // compared side by side.
  actions->addWidget(new PopoverAction(container, QStringLiteral("Only blocks"), {}));
  actions->addWidget(new PopoverAction(container, QStringLiteral("Show all"), [] {}));
  column->addLayout(actions);
  content->setFixedSize(260, 96);
  return content;
}

// A completed task, sealed with the code of the first three keys when asked.
TaskBlock harnessSealTask(Container& container, bool sealed) {
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  const QDateTime now = QDateTime::currentDateTime();
  // The block runs from two hours ago to one hour ago, so it already lies in the past when it is
  // completed. Only the id is kept, because the block returned here predates the completion and
  // the seal.
  const QString id =
      repo.tasks()
          .createBlock(now.addSecs(-7200), now.addSecs(-3600), {.title = QStringLiteral("Diary")})
          .value()
          .id;
  static_cast<void>(repo.completion().complete(id));
  if (sealed) {
    sealAndWait(repo.fields(), id,
                EmojiCodePad::keys()[0] + EmojiCodePad::keys()[1] + EmojiCodePad::keys()[2], 15);
  }
  // Read again from the store, so that the returned copy carries the changes made above.
  return *repo.tasks().getBlock(id).value();
}

// Block i starts i + 1 hours from now and lasts 30 minutes. With a count of 3 they start after 1,
// 2 and 3 hours, leaving half-hour gaps, so none overlap. A count of 0 gives an empty list.
QStringList harnessTasks(Container& container, int count) {
  QStringList ids;
  TaskStore& tasks = container.read(taskRepositoryProvider)->tasks();
  const QDateTime now = QDateTime::currentDateTime();
  for (int i = 0; i < count; ++i) {
    ids << tasks.createBlock(now.addSecs(3600 * (i + 1)), now.addSecs(3600 * (i + 1) + 1800))
               .value()
               .id;
  }
  return ids;
}

// Prepares the data a popover needs, then shows it above the stepper. An unknown name does
// nothing, and form matters only for the seal popover.
void openHarnessPopover(Container& container, Kit& kit, const QString& which, const QString& form) {
  if (which == QLatin1String("seal")) {
    // Only the exact word "sealed" produces a seal; any other form leaves the task completed but
    // unsealed.
    auto* popover = new SealPopover(container, harnessSealTask(container, form == "sealed"));
    // Tapped before the popover is shown, so it opens with entries already made. They are not the
    // three keys that harnessSealTask seals with.
    for (int key : {3, 7, 12}) popover->pad()->tapKey(key);
    showAbovePopover(container, kit.stepper, popover, ToolbarStyle::kSealPopoverHeight);
  } else if (which == QLatin1String("page-layout")) {
    PageLayoutController controller;
    controller.layout.hidden = {PageSection::comments, PageSection::attachments};
    // An empty handler: changes made in the popover are applied to no page.
    controller.applyLayout = [](const PageLayout&) {};
    showAbovePopover(container, kit.stepper, new PageLayoutPopover(container, controller),
                     ToolbarStyle::kPageLayoutPopoverHeight);
  } else if (which == QLatin1String("recipes")) {
    // Both recipes are saved before the popover is built, so it has them to list from the start.
    // The results of saving are deliberately discarded.
    TaskRecipeStore& recipes = container.read(taskRepositoryProvider)->recipes();
    static_cast<void>(
        recipes.saveRecipe(QStringLiteral("Triage"),
                           {{RecipeStepKind::addTag, QStringLiteral("urgent"), std::nullopt},
                            {RecipeStepKind::setPriority, std::nullopt, TaskPriority::high}}));
    static_cast<void>(
        recipes.saveRecipe(QStringLiteral("Park for later"),
                           {{RecipeStepKind::unschedule, std::nullopt, std::nullopt},
                            {RecipeStepKind::removeTag, QStringLiteral("today"), std::nullopt}}));
    showAbovePopover(container, kit.stepper, new RecipesPopover(container, {}, {}),
                     ToolbarStyle::kRecipesPopoverHeight);
  } else if (which == QLatin1String("builder")) {
    // Driven through its own fields and buttons, as a user would, so the builder's handlers run
    // for every change. Each step is switched on before its value is filled in: the tag for the
    // first, the priority for the third.
    auto* builder = new RecipeBuilderPopover(container);
    builder->nameField()->setText(QStringLiteral("Sprint cleanup"));
    builder->steps()[0]->checkRow()->click();
    builder->addTagField()->setText(QStringLiteral("urgent"));
    builder->steps()[2]->checkRow()->click();
    builder->priorityChips()[3]->click();
    showAbovePopover(container, kit.stepper, builder, ToolbarStyle::kRecipeBuilderHeight);
  }
}

}  // namespace
}  // namespace nolvex

// Sets up the container, builds and shows the window, then queues whatever the options ask for.
// Most of it runs from timers once the event loop has started.
int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"width", "Window width in logical pixels.", "px", "1000"},
                   {"hover", "The control to point at.", "name"},
                   {"popover", "Open a popover above the stepper."},
                   {"picker", "Open the date or the time picker.", "kind"},
                   {"weekdays", "Open the weekday repeat popover."},
                   {"seal", "Open the seal popover without or with a seal.", "form"},
                   {"page-layout", "Open the page-layout popover."},
                   {"multi", "Show the row of three selected tasks."},
                   {"recipes", "Open the recipes popover with two recipes."},
                   {"builder", "Open the recipe builder with two steps on."}});
  args.process(app);
  // Must stay above the container: locals are destroyed in reverse order, so the folder outlives
  // what is stored in it.
  QTemporaryDir support;
  Container container;
  // Has to precede buildKit, which makes the first reads from the container. From then on, files
  // go to the temporary folder instead of the user's own.
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  Kit kit = buildKit(container, args.value("width").toInt());
  new TooltipFilter(container, kit.window);
  kit.window->move(0, 0);
  kit.window->show();
  if (args.isSet("popover")) {
    // The delay lets the window be shown and laid out first, since the popover is placed by the
    // stepper's position. Passing the window as context cancels the call if the window is
    // destroyed. The captured references stay valid because main waits in exec().
    QTimer::singleShot(500, kit.window, [&container, &kit] {
      showAbovePopover(container, kit.stepper, popoverContent(container), 112);
    });
  }
  if (args.isSet("weekdays")) {
    QTimer::singleShot(500, kit.window, [&container, &kit] {
      showAbovePopover(container, kit.stepper,
                       new WeekdaySetPopover(container, {1, 3, 5}, true, [](const auto&) {}),
                       ToolbarStyle::kWeekdayPopoverHeight);
    });
  }
  // Each option given queues its own timer, so several can be combined in one run. The name is
  // captured as a QString copy, and form stays empty unless --seal was passed.
  for (const char* which : {"seal", "page-layout", "recipes", "builder"}) {
    if (!args.isSet(QString::fromLatin1(which))) continue;
    QTimer::singleShot(500, kit.window,
                       [&container, &kit, which = QString::fromLatin1(which),
                        form = args.isSet("seal") ? args.value("seal") : QString()] {
                         openHarnessPopover(container, kit, which, form);
                       });
  }
  if (args.isSet("multi")) {
    const QStringList ids = harnessTasks(container, 3);
    // The selection is set before the row is built, so the row and the selection agree on the same
    // three tasks from the start.
    container.read(selectionProvider).selectMany(ids);
    // Added straight to the window and not to its layout, so it has to be sized and positioned by
    // hand. Because the window is already visible, Qt keeps a new child hidden until show() is
    // called.
    auto* several = new MultiBlockActions(container, ids, kit.window);
    several->adjustSize();
    several->move(8, 440);
    several->show();
  }
  if (args.isSet("picker")) {
    QTimer::singleShot(500, kit.window, [&container, &kit, kind = args.value("picker")] {
      const auto pickers = container.read(pickersProvider);
      // Any kind other than "time" opens the date picker.
      if (kind == QLatin1String("time")) {
        pickers->pickTime(kit.window, {QStringLiteral("What time?"), QTime(14, 0)}, [](auto) {});
      } else {
        const QDate today = QDate::currentDate();
        // The bounds are both 1 January: on 5 March 2025 they would be 1 January 2020 and 1
        // January 2035, so the upper one falls at the start of its year.
        pickers->pickDate(kit.window,
                          {QStringLiteral("When should this happen?"), today,
                           QDate(today.year() - 5, 1, 1), QDate(today.year() + 10, 1, 1)},
                          [](auto) {});
      }
    });
  }
  // value() gives null for a missing or unknown name, and then the pointer is left where it is. At
  // 800 ms this fires after the 500 ms timers, so a popover or picker requested in the same run is
  // opened first.
  if (QWidget* target = kit.named.value(args.value("hover"))) {
    QTimer::singleShot(800, target,
                       [target] { QCursor::setPos(target->mapToGlobal(target->rect().center())); });
  }
  const int code = app.exec();
  // The window has no parent, so nothing else deletes it. It must go before main returns, while
  // the container its widgets were built with still exists.
  delete kit.window;
  return code;
}
