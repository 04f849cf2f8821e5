// The steps of the palette's 28 commands.

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/SavedListQueries.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/Selection.h"
#include "state/shell/TitleTyping.h"
#include "state/shell/TourCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/common/FollowedTimelineExport.h"
#include "widgets/filters/FilterDialogs.h"
#include "widgets/imports/ImportFlows.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/share/RecapSheet.h"

namespace nolvex {
namespace {

// Gives the export format of the four export commands and nullopt for the rest, so ExportCsv
// yields csv and Undo yields nothing. All commands are named instead of using a default, so a
// compiler that checks enum switches can point out a new one that has not been sorted into either
// group.
std::optional<ExportFormat> exportFormatOf(PaletteCommand command) {
  switch (command) {
    case PaletteCommand::ExportJson:
      return ExportFormat::json;
    case PaletteCommand::ExportCsv:
      return ExportFormat::csv;
    case PaletteCommand::ExportMarkdown:
      return ExportFormat::markdown;
    case PaletteCommand::ExportCalendar:
      return ExportFormat::ics;
    case PaletteCommand::NewTask:
    case PaletteCommand::NewNote:
    case PaletteCommand::NewCollection:
    case PaletteCommand::SpeakTask:
    case PaletteCommand::PlanToday:
    case PaletteCommand::FocusSession:
    case PaletteCommand::Suggestions:
    case PaletteCommand::JumpToToday:
    case PaletteCommand::ZoomIn:
    case PaletteCommand::ZoomOut:
    case PaletteCommand::Undo:
    case PaletteCommand::Redo:
    case PaletteCommand::ClearSelection:
    case PaletteCommand::KeyboardShortcuts:
    case PaletteCommand::Rewards:
    case PaletteCommand::Recap:
    case PaletteCommand::KnowledgeGraph:
    case PaletteCommand::Trash:
    case PaletteCommand::SavedSelections:
    case PaletteCommand::ImportCalendar:
    case PaletteCommand::ImportNotes:
    case PaletteCommand::TakeTour:
    case PaletteCommand::PlayGame:
    case PaletteCommand::Settings:
      break;
  }
  return std::nullopt;
}

// Prints only on failure; the user sees no message, and the caller carries on either way.
void reportFailedStep(const QString& phrase, const Status& status) {
  if (!status) printDiagnostic(phrase, status.error());
}

}  // namespace

// Commands end in one of three ways. Those that open something or set an open flag go through
// closeThen() and return, because the palette has to be gone first. Those that act on the
// timeline, the history or the selection run at once and break to the shared close() at the end.
// The two that create a record return after createAndSelect(), which decides itself whether to
// close.
void CommandPalette::runCommand(PaletteCommand command) {
  using C = PaletteCommand;
  // A local reference lets the delayed steps capture the container without capturing this: the
  // palette may no longer exist when they run. The container must outlive them.
  Container& container = container_;
  // Exports are settled before the switch, since they share one step and differ only in the
  // format, which is copied into the closure.
  if (const auto format = exportFormatOf(command)) {
    // The export says nothing here: the saved file is its own answer, and a failure prints
    // its diagnostic line.
    closeThen([&container, format = *format](QWidget* window) {
      static_cast<void>(exportTimelineFollowed(container, window, format));
    });
    return;
  }
  switch (command) {
    case C::PlayGame:
      // Only a provider is set here, so the window passed to the step is not needed.
      closeThen([&container](QWidget*) { container.set(gameHubOpenProvider, true); });
      return;
    case C::ImportCalendar:
      closeThen([&container](QWidget* window) { importCalendar(container, window); });
      return;
    case C::ImportNotes:
      closeThen([&container](QWidget* window) { importFromAnotherApp(container, window); });
      return;
    case C::NewTask:
      closeThen([&container](QWidget* window) { showQuickCapture(container, window); });
      return;
    case C::Recap:
      closeThen([&container](QWidget* window) { showRecap(container, window); });
      return;
    case C::NewNote:
      // Creation runs while the palette is still open, unlike the delayed steps, because a failure
      // is reported in the palette's footer.
      createAndSelect(
          [&container] {
            return container.read(taskRepositoryProvider)->tasks().createUnscheduled();
          },
          QStringLiteral("note"));
      return;
    case C::NewCollection:
      createAndSelect(
          [&container] {
            return container.read(taskRepositoryProvider)->pages().createCollection(QString());
          },
          QStringLiteral("collection"));
      return;
    case C::JumpToToday:
      // Needs no window and opens nothing over it, so it can run before the palette closes.
      container.read(timelineViewportProvider).jumpToToday();
      break;
    case C::ZoomIn:
      container.read(timelineViewportProvider).zoomInStep();
      break;
    case C::ZoomOut:
      container.read(timelineViewportProvider).zoomOutStep();
      break;
    case C::Undo:
      // A failed undo is printed and the palette closes all the same; redo below behaves alike.
      reportFailedStep(QStringLiteral("could not undo"),
                       container.read(undoManagerProvider).undo());
      break;
    case C::Redo:
      reportFailedStep(QStringLiteral("could not redo"),
                       container.read(undoManagerProvider).redo());
      break;
    case C::ClearSelection:
      container.read(selectionProvider).clear();
      break;
    case C::PlanToday:
      closeThen([&container](QWidget* window) { showDayPlan(container, window); });
      return;
    case C::Suggestions:
      closeThen([&container](QWidget* window) { showEnergyReview(container, window); });
      return;
    case C::FocusSession:
      closeThen([&container](QWidget* window) { showFocusTemplates(container, window); });
      return;
    case C::Rewards:
      closeThen([&container](QWidget* window) { showRewards(container, window); });
      return;
    case C::SpeakTask:
      closeThen([&container](QWidget* window) { showVoiceCapture(container, window); });
      return;
    case C::KeyboardShortcuts:
      closeThen([&container](QWidget* window) { showShortcutSheet(container, window); });
      return;
    case C::KnowledgeGraph:
      closeThen([&container](QWidget* window) { showLinkGraph(container, window); });
      return;
    case C::Trash:
      closeThen([&container](QWidget* window) { showTrashDialog(container, window); });
      return;
    case C::SavedSelections:
      closeThen([&container](QWidget* window) { showSavedSelectionsDialog(container, window); });
      return;
    case C::TakeTour:
      closeThen([&container](QWidget*) { startProTour(container); });
      return;
    case C::Settings:
      closeThen([&container](QWidget*) { container.set(settingsOpenProvider, true); });
      return;
    // Already handled before the switch; the labels keep it complete without a default.
    case C::ExportJson:
    case C::ExportCsv:
    case C::ExportMarkdown:
    case C::ExportCalendar:
      return;
  }
  // Reached only by the cases that break. A new case that uses closeThen() must return instead, or
  // the palette would be asked to close twice.
  close();
}

// Creates a record and, on success, closes the palette and opens the record for typing. The noun
// in what completes both messages: "note" gives "could not create the note" for the diagnostic and
// "The note could not be saved." for the footer.
void CommandPalette::createAndSelect(const std::function<Result<TaskBlock>()>& create,
                                     const QString& what) {
  const Result<TaskBlock> created = create();
  if (!created) {
    printDiagnostic(QStringLiteral("could not create the ") + what, created.error());
    // The palette stays open, so the message can be read and the command run again.
    footer_->showProblem(QStringLiteral("The ") + what + QStringLiteral(" could not be saved."));
    return;
  }
  // If the palette is no longer open after the creation, the new record is left as it is and
  // typing is not moved to it.
  if (!isOpen()) return;
  close();
  // container_ is a member read after close(), so dismissing the overlay must not delete the
  // palette on the spot; created is a local and does not depend on that.
  openForTyping(container_, created->id);
}

}  // namespace nolvex
