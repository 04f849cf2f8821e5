/*
 * Lays out the page controls and, on each showPages call, sets them for the page shown. What is
 * enabled, visible or targeted comes from the helpers of the navigation model; this code hands
 * their results to the controls. Button taps look up their callback in actions_ when they happen,
 * but the page they act on is fixed when the options are built, so showPages must run again after
 * the pages or the shown page change.
 */
#include "widgets/inspector/PageNavigator.h"

#include <QHBoxLayout>

#include "core/cells/Container.h"
#include "models/page/BlockPage.h"
#include "widgets/inspector/Breadcrumb.h"
#include "widgets/inspector/NavBtn.h"
#include "widgets/inspector/OutlineButton.h"

namespace nolvex {

// These first options carry no actions, so a tap on a plain button before the first showPages does
// nothing, and the outline would open without any rows.
PageNavigator::PageNavigator(Container& container, QWidget* parent)
    : QWidget(parent),
      back_(new NavBtn(container, {.icon = QStringLiteral("chevron_left")}, this)),
      forward_(new NavBtn(container, {.icon = QStringLiteral("chevron_right")}, this)),
      breadcrumb_(new Breadcrumb(container, this)),
      outline_(new OutlineButton(container, this)),
      read_(new NavBtn(container,
                       {.icon = QStringLiteral("menu_book"),
                        .tooltip = QStringLiteral("Read without editing")},
                       this)),
      add_(new NavBtn(container, {.icon = QStringLiteral("add")}, this)),
      delete_(new NavBtn(container,
                         {.icon = QStringLiteral("delete_outline"),
                          .tooltip = QStringLiteral("Delete this page"),
                          .danger = true},
                         this)) {
  setObjectName(QStringLiteral("PageNavigator"));
  // The arrows have no tooltip; a screen reader still names them.
  back_->setAccessibleName(QStringLiteral("Previous page"));
  forward_->setAccessibleName(QStringLiteral("Next page"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(back_);
  row->addWidget(forward_);
  // Only the breadcrumb stretches, taking the width the buttons leave.
  row->addWidget(breadcrumb_, 1);
  row->addWidget(outline_);
  row->addWidget(read_);
  row->addWidget(add_);
  row->addWidget(delete_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PageNavigator::showPages(const QString& taskTitle, const QList<BlockPage>& pages, int shown,
                              bool locked, PageNavigatorActions actions) {
  actions_ = std::move(actions);
  shown_ = shown;
  navigation_ = pageNavigationFor(pages, shown, locked);
  const PageNavigation& nav = navigation_;
  const auto goTo = [this](std::optional<int> page) {
    return [this, page] {
      // Copies: each action may rebuild the navigator, and its actions with it, while it runs.
      const auto go = actions_.goTo;
      if (page && go) go(*page);
    };
  };
  // setOptions replaces the whole struct, so icon and tooltip are given again each time; a field
  // left out falls back to its default.
  back_->setOptions({.icon = QStringLiteral("chevron_left"),
                     .enabled = nav.back.has_value(),
                     .onTap = goTo(nav.back)});
  forward_->setOptions({.icon = QStringLiteral("chevron_right"),
                        .enabled = nav.forward.has_value(),
                        .onTap = goTo(nav.forward)});
  // While locked, the crumbs get an empty callback; the arrows and the outline keep theirs.
  breadcrumb_->setCrumbs(pageCrumbsFor(taskTitle, pages, shown, locked),
                         locked ? Breadcrumb::GoTo() : Breadcrumb::GoTo(actions_.goTo));

  outline_->setVisible(nav.showOutline);
  // A hidden outline keeps its previous input, which is replaced in the same call that shows it
  // again.
  if (nav.showOutline) {
    OutlineMenuInput outline;
    outline.rows = outlineRowsFor(taskTitle, pages, shown);
    outline.showMoves = outlineShowsMoves(pages, shown, locked);
    outline.indentTarget = nav.indentTarget;
    outline.outdentTarget = nav.outdentTarget;
    outline.goTo = actions_.goTo;
    // A move applies to the page shown when this input was built, whatever is shown when the entry
    // is chosen.
    outline.move = [this, page = shown](int target) {
      const auto move = actions_.move;
      if (move) move(page, target);
    };
    outline_->setInput(std::move(outline));
  }

  // The presence of the callback decides the visibility, so leaving it out is how the caller hides
  // the button.
  read_->setVisible(static_cast<bool>(actions_.read));
  read_->setOptions({.icon = QStringLiteral("menu_book"),
                     .enabled = true,
                     .onTap = [this] {
                       const auto read = actions_.read;
                       if (read) read();
                     },
                     .tooltip = QStringLiteral("Read without editing")});
  add_->setOptions({.icon = QStringLiteral("add"),
                    .enabled = nav.canAdd,
                    .onTap = [this, under = nav.addUnder] {
                      const auto add = actions_.add;
                      if (add) add(under);
                    },
                    .tooltip = nav.addTooltip});
  // Visibility and the enabled flag are set separately, so the button can show in its faint ink
  // and ignore taps.
  delete_->setVisible(nav.showDelete);
  delete_->setOptions({.icon = QStringLiteral("delete_outline"),
                       .enabled = nav.canDelete,
                       .onTap = [this, page = shown] {
                         const auto remove = actions_.remove;
                         if (remove) remove(page);
                       },
                       .tooltip = QStringLiteral("Delete this page"),
                       .danger = true});
}

}  // namespace nolvex
