/*
 * Shows one task as an empty, sealed, reading or editing face and keeps it in step with the store,
 * clock, lock and selection state. Nearly everything passes through rebuild, which reads the row
 * afresh, works out lock and face, and hands over to one show function. For a page, showPage sets
 * content_ first, since the header, the toolbar control and the sections all read it. Section
 * widgets are kept between rebuilds and matched to the new plan, so a clock tick refreshes them
 * instead of making them again. Callbacks that can outlive the panel hold the container or a
 * QPointer.
 */
#include "widgets/inspector/InspectorPanel.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/inspector/PageNavigation.h"
#include "models/task/TaskBlockX.h"
#include "state/inspector/InspectorPageWrites.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/EditorFocusCells.h"
#include "state/shell/SealedTasks.h"
#include "state/shell/Selection.h"
#include "state/shell/TitleTyping.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/GapCells.h"
#include "state/timeline/TimelineClock.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/inspector/ContentScale.h"
#include "widgets/inspector/GroupSiblingsRow.h"
#include "widgets/inspector/InspectorHeader.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
#include "widgets/inspector/InspectorStyle.h"
#include "widgets/inspector/Lockable.h"
#include "widgets/inspector/LockedBanner.h"
#include "widgets/inspector/PageNavigator.h"
#include "widgets/inspector/SealedTaskView.h"
#include "widgets/inspector/TaskReadingView.h"
#include "widgets/inspector/TitleField.h"

namespace nolvex {

namespace {

// The 1 px line under the header area.
class InspectorDivider final : public QWidget {
 public:
  InspectorDivider(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
    setFixedHeight(InspectorStyle::kDividerHeight);
    setObjectName(QStringLiteral("InspectorDivider"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The colour is read at paint time and not kept, so a repaint is enough to pick up a new
    // theme.
    QPainter(this).fillRect(
        rect(), QColor::fromRgba(container_.read(themeColorsProvider).state().hairline));
  }

 private:
  Container& container_;
};

// Any group but canvasAndBoard gets the utilities spacing; layOutSections does not ask for
// SectionGroup::none, which has no box.
int groupSpacing(SectionGroup group) {
  return group == SectionGroup::canvasAndBoard ? InspectorStyle::kCanvasBoardSpacing
                                               : InspectorStyle::kUtilitiesSpacing;
}

}  // namespace

// Builds the fixed frame once: the faces, the header area and the two bodies. No sections exist
// yet; they come with the first rebuild at the end. A null registry means the shared one from
// inspectorSections().
InspectorPanel::InspectorPanel(Container& container, QString taskId, QWidget* parent,
                               const InspectorSectionRegistry* sections)
    : QWidget(parent),
      container_(container),
      remembered_(&container),
      taskId_(std::move(taskId)),
      sections_(sections ? *sections : inspectorSections()),
      faces_(new QStackedLayout(this)),
      emptyFace_(new QWidget(this)),
      pageFace_(new QWidget(this)),
      headerArea_(new QWidget(pageFace_)),
      navigator_(new PageNavigator(container)),
      header_(new InspectorHeader(container, navigator_, headerArea_)),
      banner_(new LockedBanner(container, pageFace_)),
      siblings_(new GroupSiblingsRow(container, pageFace_)),
      readingView_(new TaskReadingView(container)),
      editingScroll_(new QScrollArea),
      editingColumn_(new QWidget),
      editingLayout_(new QVBoxLayout(editingColumn_)) {
  setObjectName(QStringLiteral("InspectorPanel"));
  // The first widget added to a QStackedLayout becomes the current one, so the panel starts on the
  // empty face.
  faces_->addWidget(emptyFace_);
  faces_->addWidget(pageFace_);

  auto* page = new QVBoxLayout(pageFace_);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  headerArea_->setObjectName(QStringLiteral("InspectorHeaderArea"));
  auto* header = new QVBoxLayout(headerArea_);
  header->setContentsMargins(0, 0, 0, 0);
  header->addWidget(header_);
  page->addWidget(headerArea_);
  page->addWidget(banner_);
  banner_->hide();
  page->addWidget(siblings_);
  page->addWidget(new InspectorDivider(container, pageFace_));

  auto* body = new QWidget(pageFace_);
  body->setObjectName(QStringLiteral("InspectorBody"));
  bodies_ = new QStackedLayout(body);
  // The reading view keeps the page width of the editing column and sits in the middle as it does.
  auto* readingCentring = new QWidget;
  readingCentring->setAutoFillBackground(false);
  auto* readingCentre = new QHBoxLayout(readingCentring);
  readingCentre->setContentsMargins(0, 0, 0, 0);
  // The view has the whole stretch and takes all the width until it meets the maximum set by
  // applyPageWidth; the rest is then shared by the two sides. With a limit of 700 in a 900 px
  // body, 100 px stays free on each side.
  readingCentre->addStretch(0);
  readingCentre->addWidget(readingView_, 1);
  readingCentre->addStretch(0);
  bodies_->addWidget(readingCentring);
  editingScroll_->setFrameShape(QFrame::NoFrame);
  // The content follows the width of the viewport, which is what lets the sections be laid out
  // with no horizontal scroll bar.
  editingScroll_->setWidgetResizable(true);
  editingScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editingScroll_->viewport()->setAutoFillBackground(false);
  themeScrollBars(container, *editingScroll_);
  auto* centring = new QWidget;
  centring->setAutoFillBackground(false);
  auto* centre = new QHBoxLayout(centring);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addStretch(0);
  centre->addWidget(editingColumn_, 1);
  centre->addStretch(0);
  editingColumn_->setObjectName(QStringLiteral("InspectorColumn"));
  editingLayout_->setContentsMargins(InspectorStyle::kBodyPadding, InspectorStyle::kBodyPadding,
                                     InspectorStyle::kBodyPadding, InspectorStyle::kBodyPadding);
  editingLayout_->setSpacing(InspectorStyle::kSectionSpacing);
  // Holds the sections at the top of a tall panel. layOutSections takes it out with the other
  // items and adds a new one at the end.
  editingLayout_->addStretch(1);
  editingScroll_->setWidget(centring);
  bodies_->addWidget(editingScroll_);
  page->addWidget(body, 1);

  // These subscriptions and listeners lead to rebuild where the row, the time or the lock can
  // change what is shown. A theme change needs only a repaint here, and page width and text size
  // have their own small steps.
  rowWatch_ = container_.subscribe(blockStreamProvider(taskId_), [this](const auto&) { rebuild(); });
  clockWatch_ = container_.subscribe(timelineClockProvider, [this](const auto&) { rebuild(); });
  container_.listen(unlockedActiveTaskIdProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(unsealedForSessionProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  container_.listen(pageWidthProvider, this, [this](const auto&) { applyPageWidth(); });
  container_.listen(contentScaleProvider, this, [this](const auto&) { applyContentScale(); });
  // Width and font are set before the first rebuild, so the sections it makes start out with the
  // column's scaled font.
  applyPageWidth();
  applyContentScale();
  rebuild();
}

InspectorPanel::~InspectorPanel() {
  releaseLayoutControl();
}

QDateTime InspectorPanel::now() const {
  // The planner's clock, which the one-second tick reads too: a rebuild between ticks (a new row,
  // an unlock) sees the same time a tick would.
  return container_.read(clockProvider)->now();
}

void InspectorPanel::goToPage(int page) {
  // Only the lower end is held here: 0 is kept as 1. The upper end depends on the stored row, so
  // showPage clamps it against the page count at that moment.
  chosenPage_ = std::max(1, page);
  rebuild();
}

void InspectorPanel::readWithoutEditing() {
  // A locked task is already shown for reading, so setting the switch would only leave it on after
  // the lock has gone.
  if (lock_.locked) return;
  readingSwitch_ = true;
  rebuild();
}

void InspectorPanel::stopReading() {
  readingSwitch_ = false;
  rebuild();
}

void InspectorPanel::repeatNow() {
  // Making the copy changes the store, which may take this panel away, so the pointer is tested
  // before a member is touched again. No copy means nothing to select.
  QPointer<InspectorPanel> alive(this);
  const std::optional<QString> copy = repeatTaskNow(container_, taskId_);
  if (!alive || !copy) return;
  readingSwitch_ = false;
  chosenPage_ = 1;
  // The local state is reset and shown before the selection changes, so a panel that stays is back
  // on page 1. The selection comes last because no member may be used after it.
  rebuild();
  // Selecting the copy may replace this panel with the copy's.
  container_.read(selectionProvider).selectOnly(*copy);
}

// The one place where the face is chosen. A stream without a value yet and a stream holding no row
// both give no row and so an unlocked default lock. The same reading of the clock serves lock and
// face, and the lock comes first because the face depends on it.
void InspectorPanel::rebuild() {
  const auto& stream = container_.read(blockStreamProvider(taskId_));
  const std::optional<TaskBlock> row =
      stream.hasValue() ? stream.value() : std::optional<TaskBlock>();
  const QDateTime at = now();
  lock_ = row ? inspectorLockFor(*row, at, container_.read(unlockedActiveTaskIdProvider),
                                 readingSwitch_)
              : InspectorLock{};
  const InspectorFace face =
      inspectorFaceFor(row, at, container_.read(unsealedForSessionProvider), lock_.locked);
  // paintEvent fills the empty face with another opacity, so a change of face needs a repaint of
  // the panel itself.
  if (face != face_) update();
  face_ = face;
  switch (face) {
    case InspectorFace::empty:
      showEmpty();
      return;
    case InspectorFace::sealed:
      showSealed(*row);
      return;
    case InspectorFace::reading:
    case InspectorFace::editing:
      showPage(*row);
      return;
  }
}

void InspectorPanel::showEmpty() {
  if (sealed_) {
    // deleteLater rather than delete, since the rebuild may have been started from one of the
    // view's own handlers. The pointer is cleared at once so that the next sealed row gets a new
    // view.
    sealed_->deleteLater();
    sealed_ = nullptr;
  }
  faces_->setCurrentWidget(emptyFace_);
  releaseLayoutControl();
}

void InspectorPanel::showSealed(const TaskBlock& row) {
  // The view is made once and then only given the row again, so a tick does not throw away what it
  // is showing.
  if (!sealed_) {
    sealed_ = new SealedTaskView(container_, row, this);
    faces_->addWidget(sealed_);
  }
  sealed_->setRow(row);
  faces_->setCurrentWidget(sealed_);
  // A sealed task offers the toolbar nothing of its pages.
  releaseLayoutControl();
}

void InspectorPanel::showPage(const TaskBlock& row) {
  if (sealed_) {
    // Its error text goes with it.
    faces_->removeWidget(sealed_);
    sealed_->deleteLater();
    sealed_ = nullptr;
  }
  faces_->setCurrentWidget(pageFace_);
  // chosenPage_ is not changed by the clamping; content_ holds the page really shown. The calls
  // below read content_, so it has to be set before them.
  content_ = inspectorPageContent(row, clampedPage(chosenPage_, TaskBlockX::pageCount(row)));
  publishLayoutControl(row.id, content_);
  updateHeader(row);
  takeTypingInTitle();
  if (const std::optional<LockBanner> banner = lockBannerFor(lock_)) {
    banner_->showBanner(*banner, [this] { stopReading(); }, [this] { repeatNow(); });
  } else {
    banner_->hide();
  }
  // Sections are planned and refreshed only while unlocked. Under a lock those already made stay
  // behind the reading view and catch up on the next unlocked rebuild.
  if (lock_.locked) {
    readingView_->showPage(row, content_);
    // The reading view sits inside its centring widget, and that widget is the one the stacked
    // layout knows.
    bodies_->setCurrentWidget(readingView_->parentWidget());
  } else {
    updateSections(row);
    bodies_->setCurrentWidget(editingScroll_);
  }
}

void InspectorPanel::updateHeader(const TaskBlock& row) {
  // The header shows the title only if the page's layout shows it and no page block has placed it,
  // so there are not two title fields for one page.
  const bool showTitle = content_.layout.shows(PageSection::title) &&
                         !content_.layout.isPlaced(PageSection::title);
  header_->showTask(row, lock_.locked, showTitle);
  PageNavigatorActions actions;
  actions.goTo = [this](int page) { goToPage(page); };
  actions.add = [this](std::optional<int> under) { addPage(under); };
  actions.move = [this](int page, int target) { movePage(page, target); };
  actions.remove = [this](int page) { deletePage(page); };
  // The action stays unset under a lock, so the navigator is offered no way to switch to reading
  // when the page is already read-only.
  if (!lock_.locked) actions.read = [this] { readWithoutEditing(); };
  navigator_->showPages(row.title, TaskBlockX::additionalPages(row).valueOr({}), content_.page,
                        lock_.locked, std::move(actions));

  const QString group = row.groupId.value_or(QString());
  // Subscribing again on each tick would be wasteful, so it happens only for another group. The
  // test of active() covers the first run of a task without a group, where both names are empty
  // and would look unchanged.
  if (group != siblingsGroup_ || !siblingsWatch_.active()) {
    siblingsGroup_ = group;
    siblingsWatch_ = container_.subscribe(groupSiblingsProvider(group), [this](const auto&) {
      rebuild();
    });
  }
  // The callback holds the container and not the panel, because selecting a sibling may remove
  // this panel while the callback is still running.
  Container& container = container_;
  siblings_->showSiblings(row.id, container_.read(groupSiblingsProvider(group)),
                          [&container](const QString& id) {
                            container.read(selectionProvider).selectOnly(id);
                          });
}

void InspectorPanel::takeTypingInTitle() {
  // Rebuilds can come faster than the timer fires, so the flag keeps it to one queued attempt. A
  // locked title cannot be typed in, and a request for another task is left for that task's panel.
  if (titleTypingQueued_ || lock_.locked ||
      container_.read(titleTypingRequestProvider) != taskId_) {
    return;
  }
  titleTypingQueued_ = true;
  // Once the pane that holds this panel shows it; a panel built and dropped on the way leaves the
  // request to the one that stays.
  QTimer::singleShot(0, this, [this] {
    titleTypingQueued_ = false;
    // The header's title, or the page's own where a page-title block placed it there.
    const QList<TitleField*> fields = findChildren<TitleField*>();
    const auto shown = std::find_if(fields.begin(), fields.end(), [](const TitleField* field) {
      return field->isVisible() && field->isEnabled();
    });
    // The order of the tests matters: the request is taken only after a usable field was found.
    // With no such field it stays in the cell, and a later rebuild tries again.
    if (shown == fields.end() || !takeTitleTypingRequest(container_, taskId_)) return;
    (*shown)->setFocus(Qt::OtherFocusReason);
    (*shown)->selectAll();
  });
}

// The store write may rebuild or remove the panel before it returns, hence the pointer. After a
// failed write the page shown stays as it was.
void InspectorPanel::addPage(std::optional<int> under) {
  QPointer<InspectorPanel> alive(this);
  const Result<int> added = container_.read(taskRepositoryProvider)->pages().addPage(taskId_, under);
  if (!alive || !added.ok()) return;
  goToPage(added.value());
}

// Asks the store how many pages would go. A failed or zero count ends here, a count of 1 deletes
// at once, and a count of 3 asks first because nested pages would go too.
void InspectorPanel::deletePage(int page) {
  const Result<int> going = container_.read(taskRepositoryProvider)->pages().pagesUnder(taskId_, page);
  if (!going.ok() || going.value() < 1) return;
  QPointer<InspectorPanel> alive(this);
  Container& container = container_;
  const QString taskId = taskId_;
  // Holds copies and a QPointer, not the panel, because it may run after a question the user
  // answered much later. The deletion itself does not need the panel; only the jump to a
  // neighbouring page does.
  const auto remove = [alive, &container, taskId, page] {
    TaskRepository& repo = *container.read(taskRepositoryProvider);
    if (!repo.pages().deletePage(taskId, page).ok() || !alive) return;
    const Result<std::optional<TaskBlock>> row = repo.tasks().getBlock(taskId);
    // The row is read again because the count must be the one after the deletion. A failed read or
    // a missing row counts as no additional pages.
    const int remaining =
        row.ok() && row.value()
            ? static_cast<int>(TaskBlockX::additionalPages(*row.value()).valueOr({}).size())
            : 0;
    // Tested once more, since the panel is used here for the first time after the second call to
    // the store.
    if (alive) alive->goToPage(pageAfterDeleting(page, remaining));
  };
  if (going.value() <= 1) {
    remove();
    return;
  }
  ConfirmRequest request;
  request.title = QStringLiteral("Delete this page?");
  request.body = nestedPagesDeleteText(going.value());
  request.cancelLabel = QStringLiteral("Keep");
  request.confirmLabel = nestedPagesDeleteLabel(going.value());
  request.danger = true;
  askToConfirm(container_, this, request, [remove](bool yes) {
    if (yes) remove();
  });
}

void InspectorPanel::movePage(int page, int target) {
  container_.read(taskRepositoryProvider)->pages().movePage(taskId_, page, target);
}

void InspectorPanel::publishLayoutControl(const QString& taskId,
                                          const InspectorPageContent& content) {
  // The same layout of the same page already in the cell under this panel's token is not sent
  // again, so the toolbar does not redo its row every second for nothing.
  const QString published = taskId + QLatin1Char('/') + QString::number(content.page) +
                            QLatin1Char('/') + content.layout.encode().value_or(QString());
  const auto& held = container_.read(pageLayoutToolbarProvider);
  // All three conditions are needed. With the key alone, a cell since emptied or taken over by
  // another panel would not be filled again.
  if (publishedLayout_ == published && held && held->owner == owner_) return;
  publishedLayout_ = published;
  // Copies for the builder below, so that it and applyLayout describe the page as it was at this
  // call and do not read members that a later rebuild may have changed.
  Container& container = container_;
  const OwnerToken owner = owner_;
  const PageLayout layout = content.layout;
  const int page = content.page;
  publishAfterFrame<PageLayoutController>(
      container_, pageLayoutToolbarProvider, this, owner_,
      [&container, owner, layout, page, taskId]() -> std::optional<PageLayoutController> {
        PageLayoutController controller;
        controller.owner = owner;
        controller.layout = layout;
        controller.applyLayout = [&container, taskId, page](const PageLayout& next) {
          storeHiddenSections(container, taskId, page, next);
        };
        controller.isFirstPage = page == 1;
        return controller;
      });
}

void InspectorPanel::releaseLayoutControl() {
  // Forgetting the key makes the next showPage publish again, even if the task comes back with the
  // same page and layout.
  publishedLayout_.reset();
  // The container may be gone already when the panel goes with the window.
  if (remembered_) releaseAfterFrame(*remembered_, pageLayoutToolbarProvider, owner_);
}

// Makes the widget of one planned section, or null if the registry has no way to make it. Page
// blocks come back through here: the context's last callback plans the block's section and calls
// makeSection again with the block as parent.
QWidget* InspectorPanel::makeSection(const TaskBlock& row, const PlannedSection& planned,
                                     QWidget* parent) {
  const SectionView* view = sections_.find(planned.section);
  if (!view || !view->make) return nullptr;
  const PageLayout layout = content_.layout;
  const int page = content_.page;
  const QString taskId = row.id;
  Container& container = container_;
  const SectionViewContext context{
      container_,
      row,
      content_,
      planned,
      [&container, taskId, page, layout](PageSection section) {
        hidePageSection(container, taskId, page, layout, section);
      },
      [this, row](PageBlockKind kind, QWidget* placedParent) -> QWidget* {
        const std::optional<PlannedSection> placed =
            placedSection(kind, SectionPlanInput{row, content_, lock_.locked});
        if (!placed) return nullptr;
        QWidget* made = makeSection(row, *placed, placedParent);
        if (made) {
          auto* lockable = qobject_cast<Lockable*>(made);
          // The inner view is remembered and not its Lockable, since the registry's refresh
          // expects the widget that its make returned.
          placedViews_.append({*placed, lockable ? lockable->child() : made});
        }
        return made;
      }};
  QWidget* made = view->make(context, parent);
  if (!made || !planned.lockWrapper) return made;
  return new Lockable(made, !planned.editable, parent);
}

// Brings the section widgets in line with the row. The layout is redone only if the plan changed;
// the refresh at the end runs either way, so an edit that leaves the plan alone still reaches the
// views.
void InspectorPanel::updateSections(const TaskBlock& row) {
  const QList<PlannedSection> plan = sectionPlan(SectionPlanInput{row, content_, lock_.locked});
  const bool changed = plan != plan_;
  plan_ = plan;
  QList<SectionSlot> kept;
  if (changed) {
    for (const PlannedSection& planned : plan) {
      // Key and section must both match for a widget to be reused. Each match is taken out of
      // slots_, so what is left there is no longer planned. From A, B, C to A, C, D: A and C are
      // kept, D is made, and B remains and is deleted.
      const auto found = std::find_if(slots_.begin(), slots_.end(), [&](const SectionSlot& slot) {
        return slot.planned.key == planned.key && slot.planned.section == planned.section;
      });
      if (found != slots_.end()) {
        SectionSlot slot = *found;
        slots_.erase(found);
        // The plan entry is replaced even for a kept widget, because its group, maximum width or
        // editability may have changed.
        slot.planned = planned;
        if (auto* lockable = qobject_cast<Lockable*>(slot.outer)) {
          lockable->setLocked(!planned.editable);
        }
        kept.append(slot);
        continue;
      }
      QWidget* outer = makeSection(row, planned, editingColumn_);
      if (!outer) continue;
      auto* lockable = qobject_cast<Lockable*>(outer);
      // Both widgets are kept: outer is what gets laid out and locked, view is what gets
      // refreshed. Without a Lockable they are the same.
      kept.append(SectionSlot{planned, outer, lockable ? lockable->child() : outer});
    }
    for (const SectionSlot& gone : slots_) gone.outer->deleteLater();
    slots_ = kept;
    layOutSections();
  }
  const auto refresh = [this, &row](QWidget* shown, const PlannedSection& planned) {
    const SectionView* view = sections_.find(planned.section);
    if (!view || !view->refresh) return;
    const PageLayout layout = content_.layout;
    const int page = content_.page;
    const QString taskId = row.id;
    Container& container = container_;
    view->refresh(shown,
                  SectionViewContext{container_, row, content_, planned,
                                     [&container, taskId, page, layout](PageSection section) {
                                       hidePageSection(container, taskId, page, layout, section);
                                     },
                                     {}});
  };
  for (const SectionSlot& slot : slots_) refresh(slot.view, slot.planned);
  // Views placed by page blocks show the stored row too; those that went are forgotten.
  placedViews_.removeIf([](const PlacedView& placed) { return placed.view.isNull(); });
  // Works on a copy, as a refresh may make new placed views and so append to the list. For the
  // same reason the pointer is tested again just before use.
  const QList<PlacedView> placed = placedViews_;
  for (const PlacedView& each : placed) {
    if (each.view) refresh(each.view, each.planned);
  }
}

void InspectorPanel::layOutSections() {
  // Take every item out without deleting the kept views, then set them in plan order; a run of
  // sections of one group shares a wrapping row.
  while (editingLayout_->count() > 0) delete editingLayout_->takeAt(0);
  // The old boxes are set aside, not deleted yet: kept sections are still their children and would
  // be deleted with them.
  const QList<QWidget*> oldGroups = groupBoxes_;
  groupBoxes_.clear();
  QWidget* groupBox = nullptr;
  SectionGroup openGroup = SectionGroup::none;
  for (const SectionSlot& slot : slots_) {
    // Without a maximum the limit is lifted, so a kept widget does not hold on to the one from an
    // earlier plan.
    slot.outer->setMaximumWidth(slot.planned.maxWidth.value_or(QWIDGETSIZE_MAX));
    const SectionGroup group = slot.planned.group;
    if (group == SectionGroup::none) {
      // An ungrouped section ends the run. Two canvas sections, a plain one and two utilities give
      // a box, the bare widget and a second box; a group that resumes after a plain section gets a
      // new box.
      openGroup = SectionGroup::none;
      slot.outer->setParent(editingColumn_);
      editingLayout_->addWidget(slot.outer);
      // setParent hides a widget, so a moved section has to be shown again.
      slot.outer->show();
      continue;
    }
    if (group != openGroup) {
      auto* box = new QWidget(editingColumn_);
      box->setObjectName(QStringLiteral("InspectorSectionGroup"));
      new FlowLayout(groupSpacing(group), box);
      groupBox = box;
      openGroup = group;
      groupBoxes_.append(box);
      // The utilities row sits behind the lock as a whole.
      QWidget* placed = group == SectionGroup::utilities
                            ? new Lockable(box, !slot.planned.editable, editingColumn_)
                            : box;
      editingLayout_->addWidget(placed);
      placed->show();
    }
    slot.outer->setParent(groupBox);
    groupBox->layout()->addWidget(slot.outer);
    slot.outer->show();
  }
  editingLayout_->addStretch(1);
  // By now the kept sections have new parents, so only the empty boxes and dropped sections go. A
  // box inside a Lockable is removed through that wrapper, which would otherwise stay behind in
  // the column.
  for (QWidget* old : oldGroups) {
    QWidget* holder = qobject_cast<Lockable*>(old->parentWidget()) ? old->parentWidget() : old;
    holder->deleteLater();
  }
}

// Gives the outer widget, which may be a Lockable around the view. Null means the key is not among
// the laid-out sections; views placed by page blocks are not searched.
QWidget* InspectorPanel::sectionWidget(const QString& key) const {
  for (const SectionSlot& slot : slots_) {
    if (slot.planned.key == key) return slot.outer;
  }
  return nullptr;
}

void InspectorPanel::applyPageWidth() {
  // Both columns get the same limit, so the text does not change width between reading and
  // editing. No limit means Qt's largest size, and a fraction is cut: 720.5 becomes 720.
  const std::optional<double> limit = maxPageColumnWidth(container_.read(pageWidthProvider));
  editingColumn_->setMaximumWidth(limit ? static_cast<int>(*limit) : QWIDGETSIZE_MAX);
  readingView_->setMaximumWidth(limit ? static_cast<int>(*limit) : QWIDGETSIZE_MAX);
}

void InspectorPanel::applyContentScale() {
  const double scale = container_.read(contentScaleProvider);
  // Scales from the application's font each time and not from the column's own, so repeated
  // changes do not add up.
  editingColumn_->setFont(scaledContentFont(QApplication::font(), scale));
}

void InspectorPanel::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QColor fill = QColor::fromRgba(colors.surface);
  // The empty face is tested first and has one opacity for both themes; dark and light differ only
  // once a task is shown. The value replaces whatever alpha the surface colour had.
  fill.setAlphaF(face_ == InspectorFace::empty ? InspectorStyle::kEmptySurfaceAlpha
                 : colors.isDark()             ? InspectorStyle::kDarkSurfaceAlpha
                                               : InspectorStyle::kLightSurfaceAlpha);
  QPainter(this).fillRect(rect(), fill);
}

}  // namespace nolvex
