#pragma once
// The panel that edits one task page by page: it chooses its face (empty, sealed, reading or
// editing) every second, keeps the chosen page, lays out the page's sections by their plan and
// hands the toolbar the page's layout handle.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/cells/Subscription.h"
#include "models/inspector/InspectorFace.h"
#include "models/inspector/InspectorLock.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/inspector/SectionPlan.h"
#include "state/toolbar/OwnerToken.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace nolvex {

class Container;
class GroupSiblingsRow;
class InspectorHeader;
class InspectorSectionRegistry;
class LockedBanner;
class PageNavigator;
class SealedTaskView;
class TaskReadingView;
struct TaskBlock;

class InspectorPanel final : public QWidget {
  Q_OBJECT

 public:
  // One panel per task and pane; sections default to the views this build has.
  InspectorPanel(Container& container, QString taskId, QWidget* parent = nullptr,
                 const InspectorSectionRegistry* sections = nullptr);
  ~InspectorPanel() override;

  const QString& taskId() const { return taskId_; }
  InspectorFace face() const { return face_; }
  const InspectorLock& lock() const { return lock_; }
  // The page the user chose, and the page shown (the choice clamped to the task's pages).
  int chosenPage() const { return chosenPage_; }
  int shownPage() const { return content_.page; }
  bool readingSwitch() const { return readingSwitch_; }
  const QList<PlannedSection>& plan() const { return plan_; }

  // The navigator's go-to action.
  void goToPage(int page);
  // The navigator's "Read without editing", offered only while the task is not locked.
  void readWithoutEditing();
  // The banner's "Edit": leaves the user's reading switch.
  void stopReading();
  // "Do it again": a copy starting now becomes the only selection; this panel returns to page 1
  // with the reading switch off.
  void repeatNow();

  // Chooses the face and updates the widgets in place, as every clock tick does.
  void rebuild();

  // The navigator's add action: a page at the top level or under the given one, then shown.
  void addPage(std::optional<int> under);
  // The navigator's delete action: asks first when nested pages go too, then shows the page
  // before it, or page 1.
  void deletePage(int page);
  // The outline's move entries: the page shown gets the target as parent (page 1: top level).
  void movePage(int page, int target);

  InspectorHeader* header() const { return header_; }
  PageNavigator* navigator() const { return navigator_; }
  GroupSiblingsRow* siblingsRow() const { return siblings_; }

  LockedBanner* banner() const { return banner_; }
  TaskReadingView* readingView() const { return readingView_; }
  SealedTaskView* sealedView() const { return sealed_; }
  // The view of the planned section with that key (its lock wrapper when it has one).
  QWidget* sectionWidget(const QString& key) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct SectionSlot {
    PlannedSection planned;
    QWidget* outer = nullptr;
    QWidget* view = nullptr;
  };

  QDateTime now() const;
  void showEmpty();
  void showSealed(const TaskBlock& row);
  void showPage(const TaskBlock& row);
  void publishLayoutControl(const QString& taskId, const InspectorPageContent& content);
  void releaseLayoutControl();
  void updateSections(const TaskBlock& row);
  void layOutSections();
  QWidget* makeSection(const TaskBlock& row, const PlannedSection& planned, QWidget* parent);
  void applyPageWidth();
  void applyContentScale();
  void updateHeader(const TaskBlock& row);
  // A task just made for the user: the keyboard goes to its title, its text selected.
  void takeTypingInTitle();

  Container& container_;
  QPointer<Container> remembered_;
  QString taskId_;
  const InspectorSectionRegistry& sections_;
  OwnerToken owner_ = OwnerToken::make();
  int chosenPage_ = 1;
  bool readingSwitch_ = false;
  bool titleTypingQueued_ = false;
  InspectorFace face_ = InspectorFace::empty;
  InspectorLock lock_;
  InspectorPageContent content_;
  std::optional<QString> publishedLayout_;
  QList<PlannedSection> plan_;
  QList<SectionSlot> slots_;
  // The section views the page blocks placed on the page, refreshed with the sections.
  struct PlacedView {
    PlannedSection planned;
    QPointer<QWidget> view;
  };
  QList<PlacedView> placedViews_;
  QList<QWidget*> groupBoxes_;

  QStackedLayout* faces_;
  QWidget* emptyFace_;
  QWidget* pageFace_;
  SealedTaskView* sealed_ = nullptr;
  QWidget* headerArea_;
  PageNavigator* navigator_;
  InspectorHeader* header_;
  LockedBanner* banner_;
  GroupSiblingsRow* siblings_;
  QStackedLayout* bodies_;
  TaskReadingView* readingView_;
  QScrollArea* editingScroll_;
  QWidget* editingColumn_;
  QVBoxLayout* editingLayout_;
  Subscription rowWatch_;
  Subscription clockWatch_;
  Subscription siblingsWatch_;
  QString siblingsGroup_;
};

}  // namespace nolvex
