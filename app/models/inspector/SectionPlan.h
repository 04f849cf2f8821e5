#pragma once
// The sections of a page's editing face, in their fixed order, each with the key that keeps its
// view, whether it sits behind the lock, whether it may edit, and the write its changes make.

#include <QList>
#include <QString>
#include <optional>

#include "models/page/PageBlockKind.h"
#include "models/page/PageSection.h"

namespace nolvex {

struct InspectorPageContent;
struct TaskBlock;

enum class InspectorSection {
  propertiesRow,
  description,
  links,
  checklist,
  canvas,
  taskBoard,
  pageBlocks,
  taskStack,
  collection,
  subtasks,
  comments,
  voiceNote,
  attachments,
  timeLog,
  recurrenceHistory,
  historyPocket,
  // Only where a page-title block places it.
  titleField,
};

// The wrapping rows that hold several sections side by side.
enum class SectionGroup {
  none,
  // Rows 5a and 5b, 10 apart.
  canvasAndBoard,
  // Rows 11a to 11c, 8 apart, behind the lock as a whole.
  utilities,
};

// How a section's changes reach the repository.
enum class SectionWrite {
  // The section shows and writes nothing, or writes through the repository itself.
  none,
  selfWritten,
  pageDescription,
  pageChecklist,
  pageCanvas,
  pageBlocks,
  voiceNote,
  attachments,
  timeLog,
};

struct PlannedSection {
  InspectorSection section = InspectorSection::historyPocket;
  // A prefix, the task id, "-" and the page; the view of a key that stays is kept.
  QString key;
  SectionGroup group = SectionGroup::none;
  bool lockWrapper = false;
  // The panel's lock flag inverted.
  bool editable = true;
  SectionWrite write = SectionWrite::none;
  // The section its hide action takes off the page, none without one.
  std::optional<PageSection> hides;
  // Set in a block's place by a page-part block instead of at its fixed row.
  bool placed = false;
  // The widest it may be, none for the column's width.
  std::optional<int> maxWidth;

  bool operator==(const PlannedSection&) const = default;
};

struct SectionPlanInput {
  const TaskBlock& row;
  const InspectorPageContent& content;
  bool locked = false;
};

// Rows 1 to 13 of the page in order, each present only while its condition holds.
QList<PlannedSection> sectionPlan(const SectionPlanInput& input);

// What a page-part block of that kind draws in its place; none draws nothing. Placed sections are
// drawn whether or not the layout hides them, except the title.
std::optional<PlannedSection> placedSection(PageBlockKind kind, const SectionPlanInput& input);

// "<prefix><task>-<page>", the key of a section of that page.
QString sectionKey(const QString& prefix, const QString& taskId, int page);

}  // namespace nolvex
