/*
 * Decides which sections a page shows, in which order and with which key, lock handling and write
 * target. A section has either a fixed place, listed by sectionPlan, or a place among the page's
 * own blocks, where placedSection describes it for its block kind. Both build through
 * SectionPlanning, so the two forms share their settings and differ mainly in key prefix, the
 * placed flag and whether the section can be hidden. The order of the appends is the order of the
 * plan.
 */
#include "models/inspector/SectionPlan.h"

#include "data/tables/TaskBlocks.h"
#include "models/inspector/InspectorPageContent.h"

namespace nolvex {

namespace {

// Passed as the maxWidth of the members of the utilities group.
constexpr int kVoiceNoteRowWidth = 300;
constexpr int kAttachmentsRowWidth = 280;
constexpr int kTimeLogRowWidth = 280;

// Keeps a reference to the input, so it must not outlive it; both users hold it as a local for the
// length of one call.
struct SectionPlanning {
  const SectionPlanInput& in;

  // Common start for each section. The key joins prefix, task and page, so the same section on
  // another page gets another key. editable follows the lock alone, whatever lockWrapper says.
  PlannedSection make(InspectorSection section, const char* prefix, bool lockWrapper,
                      SectionWrite write) const {
    PlannedSection planned;
    planned.section = section;
    planned.key = sectionKey(QString::fromLatin1(prefix), in.row.id, in.content.page);
    planned.lockWrapper = lockWrapper;
    planned.editable = !in.locked;
    planned.write = write;
    return planned;
  }
  bool shows(PageSection section) const { return in.content.layout.shows(section); }
  bool placed(PageSection section) const { return in.content.layout.isPlaced(section); }
  // A section placed among the page's blocks loses its fixed row, so sectionPlan does not list it
  // a second time.
  bool atFixedPlace(PageSection section) const { return shows(section) && !placed(section); }
  bool firstPage() const { return in.content.isFirstPage(); }

  PlannedSection description(bool isPlaced) const {
    return make(InspectorSection::description, isPlaced ? "desc-placed-" : "desc-", true,
                SectionWrite::pageDescription);
  }
  PlannedSection checklist(bool isPlaced) const {
    return make(InspectorSection::checklist, isPlaced ? "checklist-placed-" : "checklist-", true,
                SectionWrite::pageChecklist);
  }
  PlannedSection canvas(bool isPlaced) const {
    PlannedSection planned = make(InspectorSection::canvas,
                                  isPlaced ? "canvas-placed-" : "canvas-", false,
                                  SectionWrite::pageCanvas);
    // Only the fixed form names a section to hide; the placed one leaves hides unset.
    if (!isPlaced) planned.hides = PageSection::canvas;
    return planned;
  }
  // Both forms share the "board-" prefix, unlike the description, checklist and canvas, whose
  // placed forms have their own.
  PlannedSection taskBoard(bool isPlaced) const {
    PlannedSection planned =
        make(InspectorSection::taskBoard, "board-", false, SectionWrite::selfWritten);
    if (!isPlaced) planned.hides = PageSection::board;
    return planned;
  }
  PlannedSection voiceNote() const {
    return make(InspectorSection::voiceNote, "voice-", true, SectionWrite::voiceNote);
  }
  PlannedSection attachments() const {
    return make(InspectorSection::attachments, "attachments-", true, SectionWrite::attachments);
  }
};

PlannedSection asPlaced(PlannedSection planned) {
  planned.placed = true;
  return planned;
}

PlannedSection inGroup(PlannedSection planned, SectionGroup group, std::optional<int> width) {
  planned.group = group;
  planned.maxWidth = width;
  return planned;
}

}  // namespace

// "desc-", task "t1" and page 2 give "desc-t1-2"; the placed form gives "desc-placed-t1-2".
QString sectionKey(const QString& prefix, const QString& taskId, int page) {
  return prefix + taskId + QLatin1Char('-') + QString::number(page);
}

QList<PlannedSection> sectionPlan(const SectionPlanInput& input) {
  const SectionPlanning p{input};
  const bool first = p.firstPage();
  QList<PlannedSection> plan;
  if (first && p.shows(PageSection::properties)) {
    plan.append(
        p.make(InspectorSection::propertiesRow, "properties-", true, SectionWrite::selfWritten));
  }
  // Kept in a variable because the links row depends on it too: on page 1 it follows the
  // description's fixed row, and goes when the description is hidden or placed.
  const bool descriptionRow = p.atFixedPlace(PageSection::description);
  if (descriptionRow) plan.append(p.description(false));
  if (first && descriptionRow) {
    plan.append(p.make(InspectorSection::links, "links-", true, SectionWrite::selfWritten));
  }
  if (p.atFixedPlace(PageSection::checklist)) plan.append(p.checklist(false));
  if (p.atFixedPlace(PageSection::canvas)) {
    // Canvas and board are appended next to each other with the same group and no width limit.
    plan.append(inGroup(p.canvas(false), SectionGroup::canvasAndBoard, std::nullopt));
  }
  if (first && p.atFixedPlace(PageSection::board)) {
    plan.append(inGroup(p.taskBoard(false), SectionGroup::canvasAndBoard, std::nullopt));
  }
  PlannedSection blocks =
      p.make(InspectorSection::pageBlocks, "page-blocks-", true, SectionWrite::pageBlocks);
  // Added on every page whatever the layout shows. An extra page with its other sections hidden or
  // placed is left with this and the history pocket.
  plan.append(blocks);
  if (first) {
    plan.append(p.make(InspectorSection::taskStack, "stack-", true, SectionWrite::selfWritten));
    if (p.shows(PageSection::subtasks)) {
      // The presence of collectionJson decides, not its content: a collection takes the place of
      // the subtasks, and only the subtasks row can be hidden.
      if (input.row.collectionJson) {
        plan.append(
            p.make(InspectorSection::collection, "collection-", false, SectionWrite::selfWritten));
      } else {
        PlannedSection subtasks =
            p.make(InspectorSection::subtasks, "subtasks-", false, SectionWrite::selfWritten);
        subtasks.hides = PageSection::subtasks;
        plan.append(subtasks);
      }
    }
    if (p.shows(PageSection::comments)) {
      PlannedSection comments =
          p.make(InspectorSection::comments, "comments-", false, SectionWrite::selfWritten);
      comments.hides = PageSection::comments;
      plan.append(comments);
    }
    // The utilities row sits behind the lock as a whole, so its members carry no wrapper.
    const auto utility = [&](PlannedSection planned, int width) {
      // Voice note and attachments arrive with the wrapper set, which their placed forms keep; it
      // is cleared only here.
      planned.lockWrapper = false;
      plan.append(inGroup(std::move(planned), SectionGroup::utilities, width));
    };
    if (p.atFixedPlace(PageSection::voice)) utility(p.voiceNote(), kVoiceNoteRowWidth);
    if (p.atFixedPlace(PageSection::attachments)) utility(p.attachments(), kAttachmentsRowWidth);
    if (p.shows(PageSection::utilities)) {
      utility(p.make(InspectorSection::timeLog, "timelog-", false, SectionWrite::timeLog),
              kTimeLogRowWidth);
    }
    // Either id is enough, and the layout has no say in this row.
    if (input.row.recurrenceId || input.row.streakGroupId) {
      plan.append(
          p.make(InspectorSection::recurrenceHistory, "recurrence-", false, SectionWrite::none));
    }
  }
  // Outside the first-page block, so it ends the plan of every page.
  plan.append(p.make(InspectorSection::historyPocket, "history-", false, SectionWrite::none));
  return plan;
}

// Gives none for a kind that stands for no section, and for a section that belongs to page 1 when
// another page is shown. Description, checklist and canvas can be placed on any page.
std::optional<PlannedSection> placedSection(PageBlockKind kind, const SectionPlanInput& input) {
  const std::optional<PageSection> section = PageSectionX::forPlacement(kind);
  if (!section) return std::nullopt;
  const SectionPlanning p{input};
  const bool first = p.firstPage();
  switch (*section) {
    case PageSection::title:
      // The title is the one section whose visibility is tested here; the others are returned
      // without asking the layout.
      if (!first || !p.shows(PageSection::title)) return std::nullopt;
      return asPlaced(
          p.make(InspectorSection::titleField, "title-placed-", false, SectionWrite::selfWritten));
    case PageSection::description:
      return asPlaced(p.description(true));
    case PageSection::checklist:
      return asPlaced(p.checklist(true));
    case PageSection::canvas:
      return asPlaced(p.canvas(true));
    case PageSection::board:
      if (!first) return std::nullopt;
      return asPlaced(p.taskBoard(true));
    case PageSection::voice:
      if (!first) return std::nullopt;
      return asPlaced(p.voiceNote());
    case PageSection::attachments:
      if (!first) return std::nullopt;
      return asPlaced(p.attachments());
    // These have no placed form, so they leave the switch and give none.
    case PageSection::properties:
    case PageSection::subtasks:
    case PageSection::comments:
    case PageSection::utilities:
      break;
  }
  return std::nullopt;
}

}  // namespace nolvex
