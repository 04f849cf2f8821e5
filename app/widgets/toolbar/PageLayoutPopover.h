#pragma once
// Which sections the inspector shows on the page on screen: the button of the task rows, present
// only while the inspector publishes its page-layout handle, and the popover that ticks sections
// on and off. The popover edits its own copy of the layout and stays open; each tap is stored at
// once as its own undo step.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "models/page/PageSection.h"
#include "state/toolbar/PageLayoutController.h"
#include "widgets/toolbar/TaskBoundControl.h"

namespace nolvex {

class Container;
class PopoverAction;
class PopoverCheckRow;
class ToolIcon;

// The popover's label of a section.
QString pageLayoutSectionLabel(PageSection section);
// The sections the popover lists: all eleven on page 1; title, notes, checklist and canvas on
// later pages.
QList<PageSection> offeredPageSections(bool firstPage);
// "Page layout — leave sections out" with none hidden, else "N section(s) left out of this page".
QString pageLayoutTooltip(int hiddenCount);

class PageLayoutPopover final : public QWidget {
  Q_OBJECT

 public:
  PageLayoutPopover(Container& container, PageLayoutController controller,
                    QWidget* parent = nullptr);

  const PageLayout& layout() const { return layout_; }
  // The rows in order, one per offered section.
  const QList<PopoverCheckRow*>& rows() const { return rows_; }
  const QList<PageSection>& sections() const { return sections_; }
  PopoverAction* onlyBlocksAction() const { return onlyBlocks_; }
  PopoverAction* showAllAction() const { return showAll_; }

 private:
  void set(const PageLayout& layout);
  void refresh();

  PageLayoutController controller_;
  PageLayout layout_;
  QList<PageSection> sections_;
  QList<PopoverCheckRow*> rows_;
  PopoverAction* onlyBlocks_;
  PopoverAction* showAll_;
};

class PageLayoutButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit PageLayoutButton(Container& container, QWidget* parent = nullptr);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }
  PageLayoutPopover* popover() const { return popover_; }

 private:
  void follow();

  Container& container_;
  ToolIcon* button_;
  QPointer<PageLayoutPopover> popover_;
};

}  // namespace nolvex
