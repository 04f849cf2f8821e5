/*
 * Pairs inspector sections with two functions: one makes the section's widget, the other pushes
 * freshly read data into that same widget later. The pairs go into one registry, built on the
 * first call of inspectorSections() and shared read-only from then on. The context handed to both
 * functions holds references, so callbacks that outlive the call copy what they need, such as the
 * task id, the hide action or the repository pointer. The refresh functions cast without a check,
 * so a widget may only go to the refresh of the entry that made it.
 */
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/inspector/AttachmentsSection.h"
#include "widgets/inspector/ChecklistSection.h"
#include "widgets/inspector/CollectionSection.h"
#include "widgets/inspector/CommentsSection.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionSection.h"
#include "widgets/inspector/HistoryPocket.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
#include "widgets/inspector/InspectorVoiceNote.h"
#include "widgets/inspector/LinksSection.h"
#include "widgets/inspector/PropertiesRow.h"
#include "widgets/inspector/SeriesSections.h"
#include "widgets/inspector/SubtasksSection.h"
#include "widgets/inspector/TaskBoardRow.h"
#include "widgets/inspector/TimeLogSection.h"
#include "widgets/inspector/TitleSection.h"
#include "widgets/inspector/VoiceNoteSection.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"
#include "widgets/inspector/canvas/InspectorCanvasSection.h"
#include "widgets/inspector/pageblocks/InspectorPageBlocks.h"

namespace nolvex {

namespace {

// Row 5a and the page-canvas block: the page's drawing as a collapsed card.
SectionView canvasSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    // The factory takes the opposite of the editable flag. An editable section that is not placed
    // passes false and CanvasPlacement::sectionList, while a locked one inside a page block passes
    // true and CanvasPlacement::placedBlock.
    return makeInspectorCanvasSection(
        context.container, context.row, context.content.page, !context.planned.editable,
        context.planned.placed ? CanvasPlacement::placedBlock : CanvasPlacement::sectionList,
        parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    // Only the drawing is handed over here. Page, edit flag and placement reach the widget through
    // make alone, so a change in one of them takes a newly made view.
    static_cast<DrawingCanvasSection*>(shown)->setContent(context.content.canvasJson);
  };
  return view;
}

// Row 4 and the placed checklist: the page's steps.
SectionView checklistSectionView() {
  SectionView view;
  // Both functions are assigned by name, so their signatures must stay compatible with the two
  // function types in SectionView.
  view.make = makeChecklistSection;
  view.refresh = refreshChecklistSection;
  return view;
}

// Row 8 of a collection task: its table.
SectionView collectionSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return new CollectionSection(context.container, context.row, context.planned.editable, parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    // The row is replaced as a whole, but the editable flag is not passed again: the table keeps
    // the one it was made with.
    static_cast<CollectionSection*>(shown)->setCollection(context.row);
  };
  return view;
}

// Row 13: the task's history events, folded.
SectionView historyPocketView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return new HistoryPocket(context.container, TaskBlockX::history(context.row), parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<HistoryPocket*>(shown)->setEvents(TaskBlockX::history(context.row));
  };
  return view;
}

// The task's board among the section chips, or where a board block stands on page 1.
SectionView taskBoardSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    // Stays empty when the plan names no section to hide, so the row receives a callback that
    // tests false instead of one that does nothing.
    std::function<void()> remove;
    if (const std::optional<PageSection> hides = context.planned.hides) {
      // The action and the section are copied into the lambda, because context and the optional
      // are both gone by the time the user can trigger it.
      remove = [hide = context.hide, section = *hides] { hide(section); };
    }
    return new TaskBoardRow(context.container, context.row.id, context.planned.editable,
                            std::move(remove), parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    // Unlike the collection table, a kept board row follows a change of the editable flag without
    // being made again.
    static_cast<TaskBoardRow*>(shown)->setOpenable(context.planned.editable);
  };
  return view;
}

// Row 11a and the page-voice block: the task's voice note.
SectionView voiceNoteSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return makeInspectorVoiceNote(context.container, context.row, parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    // The cast holds only while makeInspectorVoiceNote returns the VoiceNoteSection itself.
    // Wrapping it in another widget there would make this call undefined behaviour.
    static_cast<VoiceNoteSection*>(shown)->setNotePath(context.row.voiceNotePath);
  };
  return view;
}

// Row 2 and the placed notes block: the page's description with live markup.
SectionView descriptionSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    // The text is bound to this task and page number when the view is made. The refresh below
    // brings only a new description, so a view made for page 2 must not be kept to show page 3.
    return makeDescriptionSection(context.container, context.row.id, context.content.page,
                                  context.content.description, context.planned.editable, parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<DescriptionEditor*>(shown)->setDescription(context.content.description);
  };
  return view;
}

// Row 11c and the page-attachments block: the task's files, every change one step.
SectionView attachmentsSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    // The repository is held, not the container's cell, so a list that arrives after a long
    // copy is stored even while the panel is being rebuilt.
    std::shared_ptr<TaskRepository> repository = context.container.read(taskRepositoryProvider);
    // A copy, since context.row is a reference that the stored callback may outlive.
    const QString taskId = context.row.id;
    auto store = [repository, taskId](const QStringList& paths) {
      // The list given here is the complete one to store, not just the files that changed. A
      // failed write is only printed: the callback returns nothing, so the section does not learn
      // of it.
      const auto written = repository->fields().setAttachments(taskId, paths);
      if (!written)
        printDiagnostic(QStringLiteral("could not store the attachments"), written.error());
    };
    return new AttachmentsSection(context.container, TaskBlockX::attachments(context.row),
                                  std::move(store), taskId, parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<AttachmentsSection*>(shown)->setPaths(TaskBlockX::attachments(context.row));
  };
  return view;
}

// Row 11b: the time worked on the task, and logging another span by hand.
SectionView timeLogSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    // The callback below copies this shared pointer, which keeps the repository alive for as long
    // as the section holds the callback.
    std::shared_ptr<TaskRepository> repository = context.container.read(taskRepositoryProvider);
    const QString taskId = context.row.id;
    auto log = [repository, taskId](const QDateTime& start, const QDateTime& end) {
      // Start and end are passed on as entered, with no check here of their order or length. An
      // error from the store ends as a diagnostic and is not reported back to the section.
      const auto written = repository->completion().logTimeSegment(taskId, start, end);
      if (!written) printDiagnostic(QStringLiteral("could not log the time"), written.error());
    };
    return new TimeLogSection(context.container, TaskBlockX::completedSegments(context.row),
                              std::move(log), parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<TimeLogSection*>(shown)->setSpans(TaskBlockX::completedSegments(context.row));
  };
  return view;
}

// Row 9: the task's sub-tasks, each change written by the section itself.
SectionView subtasksSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return new SubtasksSection(
        context.container, context.row.id, context.row.parentId, context.planned.editable,
        [hide = context.hide] { hide(PageSection::subtasks); }, parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    auto* section = static_cast<SubtasksSection*>(shown);
    // The hide action starts from the layout of this build.
    section->setClose([hide = context.hide] { hide(PageSection::subtasks); });
    // The parent and the editable flag can change while the view is kept, so both are passed
    // again. The task id is not, as it is fixed when the section is made.
    section->setInputs(context.row.parentId, context.planned.editable);
  };
  return view;
}

// Row 10: the task's comments, which the section watches and writes itself.
SectionView commentsSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return new CommentsSection(
        context.container, context.row.id, [hide = context.hide] { hide(PageSection::comments); },
        parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    // Replaces the action given at creation. That one starts from the layout read back then, so
    // using it after later layout changes would work from an outdated page.
    static_cast<CommentsSection*>(shown)->setHide(
        [hide = context.hide] { hide(PageSection::comments); });
  };
  return view;
}

// Row 1: the task's named fields; each line saves itself.
SectionView propertiesRowView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return new PropertiesRow(context.container, context.row.id, TaskBlockX::properties(context.row),
                             parent);
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<PropertiesRow*>(shown)->setFields(TaskBlockX::properties(context.row));
  };
  return view;
}

// Row 3: the tasks this one links to and those linking to it, watched by the section.
SectionView linksSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    return new LinksSection(context.container, context.row.id, parent);
  };
  // Nothing needs passing on, as the section is given only the task id and watches the links
  // itself. The empty lambda still matters: calling a std::function that was never set throws
  // std::bad_function_call.
  view.refresh = [](QWidget*, const SectionViewContext&) {};
  return view;
}

// Makes the full registry, the one place where a section is tied to its view. The order of the
// calls has no effect, since the entries are kept in a map by section. Adding the same section
// twice would leave only the later view, and a section left out makes find() return null.
InspectorSectionRegistry builtInInspectorSections() {
  InspectorSectionRegistry registry;
  registry.add(InspectorSection::description, descriptionSectionView());
  registry.add(InspectorSection::checklist, checklistSectionView());
  registry.add(InspectorSection::canvas, canvasSectionView());
  registry.add(InspectorSection::pageBlocks, pageBlocksSectionView());
  registry.add(InspectorSection::taskStack, taskStackSectionView());
  registry.add(InspectorSection::recurrenceHistory, recurrenceHistorySectionView());
  registry.add(InspectorSection::titleField, titleFieldSectionView());
  registry.add(InspectorSection::historyPocket, historyPocketView());
  registry.add(InspectorSection::voiceNote, voiceNoteSectionView());
  registry.add(InspectorSection::collection, collectionSectionView());
  registry.add(InspectorSection::attachments, attachmentsSectionView());
  registry.add(InspectorSection::timeLog, timeLogSectionView());
  registry.add(InspectorSection::subtasks, subtasksSectionView());
  registry.add(InspectorSection::comments, commentsSectionView());
  registry.add(InspectorSection::propertiesRow, propertiesRowView());
  registry.add(InspectorSection::links, linksSectionView());
  registry.add(InspectorSection::taskBoard, taskBoardSectionView());
  return registry;
}

}  // namespace

const InspectorSectionRegistry& inspectorSections() {
  // Built once on first use, which C++ guarantees even when threads race for it. Being static and
  // const, it lets callers keep the reference, as the panel does in a member, and keeps the
  // pointers returned by find() valid.
  static const InspectorSectionRegistry registry = builtInInspectorSections();
  return registry;
}

}  // namespace nolvex
