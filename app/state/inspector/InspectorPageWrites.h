#pragma once
// Every write the inspector panel makes for the task and page on screen, in one place: each is one
// repository operation and one undo step, and a failure is printed, never shown as done.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

#include "models/page/PageSection.h"

namespace nolvex {

class Container;
struct ChecklistItem;
struct PageBlock;
struct PageLayout;
struct TaskBlock;

// "Edit description", "Edit checklist" and "Edit page blocks" on page 1, "Edit page" elsewhere;
// the checklist's write answers whether it was stored.
void storePageDescription(Container& container, const QString& taskId, int page,
                          const QString& text);
bool storePageChecklist(Container& container, const QString& taskId, int page,
                        const QList<ChecklistItem>& items);
void storePageBlocks(Container& container, const QString& taskId, int page,
                     const QList<PageBlock>& blocks);

// Adds the section to the hidden set of the layout as read for this build ("Page layout" on
// page 1, "Edit page" elsewhere).
void hidePageSection(Container& container, const QString& taskId, int page,
                     const PageLayout& layout, PageSection section);
// Stores the layout's hidden set for the page, as the toolbar's page-layout handle asks.
void storeHiddenSections(Container& container, const QString& taskId, int page,
                         const PageLayout& layout);

// Ticks or unticks one step from the reading view, keeping every other step as it was.
void toggleReadingStep(Container& container, const QString& taskId, int page,
                       const QList<ChecklistItem>& items, const QString& stepId);

// "Do it again": a copy of the task starting now with the same length; the copy's id, none when
// the copy could not be made.
std::optional<QString> repeatTaskNow(Container& container, const QString& taskId);

enum class SealAnswer {
  // The code matched: the task stays open until the program ends.
  opened,
  wrong,
  // Too many wrong codes lately: no try is made until the wait has passed.
  waiting,
  // A try of this seal is still being worked out: this one was not made.
  busy,
};

// Tries the code on the task's seal, worked out off the window's thread; a match adds the task to
// the ones opened this run. done gets the answer on the window's thread while receiver lives.
void tryUnseal(Container& container, const TaskBlock& row, const QString& code, QObject* receiver,
               std::function<void(SealAnswer)> done);

}  // namespace nolvex
