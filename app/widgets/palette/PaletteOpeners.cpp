/*
 * Entry points that open each palette sheet over a given widget. Most build a sheet and hand it to
 * showPalette(); the graph brings its own overlay. Sheets that return something are tied to the
 * overlay's finished signal, so the caller's callback runs when the overlay is done and not at the
 * moment of picking. The sticker opener also wraps the caller's action so that its outcome is
 * reported at most once.
 */
#include "widgets/palette/PaletteOpeners.h"

#include <exception>
#include <memory>

#include "core/Diagnostics.h"
#include "widgets/palette/AdaptiveReviewSheet.h"
#include "widgets/palette/BlockKindPicker.h"
#include "widgets/palette/BlockLinkPicker.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/DayPlanSheet.h"
#include "widgets/palette/EnergyReview.h"
#include "widgets/palette/FileViewer.h"
#include "widgets/palette/FilesSheet.h"
#include "widgets/palette/FocusTemplatePicker.h"
#include "widgets/palette/LinkGraphOverlay.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/QuickCapture.h"
#include "widgets/palette/RewardsSheet.h"
#include "widgets/palette/ShortcutSheet.h"
#include "widgets/palette/StickerSheet.h"
#include "widgets/palette/VoiceCapture.h"

namespace nolvex {
namespace {

// Opens a picker whose `picked` signal carries the answer; a dismissal answers nothing.
template <class Picker, class Value, class... Args>
void showPicker(Container& container, QWidget* over, std::function<void(std::optional<Value>)> done,
                Args&&... args) {
  auto* picker = new Picker(container, std::forward<Args>(args)...);
  PaletteOverlay* overlay = showPalette(container, over, picker);
  // Shared by the two connections below. It starts empty, so closing without a pick passes an
  // empty optional to done.
  auto answer = std::make_shared<std::optional<Value>>();
  // The value is stored before dismiss(), because the finished handler reads it. The overlay is
  // the context object, so the handler cannot run after the overlay is gone.
  QObject::connect(picker, &Picker::picked, overlay, [overlay, answer](const Value& value) {
    *answer = value;
    overlay->dismiss();
  });
  // Runs for a pick and for a dismissal alike, which makes this the single place where done is
  // called.
  QObject::connect(overlay, &PaletteOverlay::finished, overlay,
                   [answer, done = std::move(done)] { done(*answer); });
}

}  // namespace

void showCommandPalette(Container& container, QWidget* over) {
  showPalette(container, over, new CommandPalette(container));
}

void showQuickCapture(Container& container, QWidget* over) {
  showPalette(container, over, new QuickCapture(container));
}

void showShortcutSheet(Container& container, QWidget* over) {
  showPalette(container, over, new ShortcutSheet(container));
}

void showVoiceCapture(Container& container, QWidget* over, std::function<void()> closed) {
  PaletteOverlay* overlay = showPalette(container, over, new VoiceCapture(container));
  // closed is optional: calling an empty std::function throws, so nothing is connected when there
  // is none.
  if (closed) QObject::connect(overlay, &PaletteOverlay::finished, overlay, std::move(closed));
}

void showBlockKindPicker(Container& container, QWidget* over,
                         std::function<void(std::optional<PageBlockKind>)> done) {
  showPicker<BlockKindPicker, PageBlockKind>(container, over, std::move(done));
}

void showBlockLinkPicker(Container& container, QWidget* over, const QString& editedTaskId,
                         std::function<void(std::optional<TaskBlock>)> done) {
  showPicker<BlockLinkPicker, TaskBlock>(container, over, std::move(done), editedTaskId);
}

void showStickerPicker(Container& container, QWidget* over, StickerPickAction pick,
                       std::function<void()> closed,
                       std::function<void(const QString& failure)> failed) {
  // Makes failed callable in every case, so the wrapper below can use it without a check. By
  // default the failure goes to the diagnostics.
  if (!failed) {
    failed = [](const QString& failure) {
      printDiagnostic(QStringLiteral("could not use the picked sticker"), failure);
    };
  }
  // The failure reaches the caller even when the sheet was closed meanwhile.
  StickerPickAction reporting = [pick = std::move(pick), failed](
                                    const QString& file, const QString& name,
                                    std::function<void(Status)> finished) {
    // One flag for each pick, shared by all copies of report. If the action reports success and
    // then throws, the catch block calls report again, and the flag makes that second call do
    // nothing.
    auto answered = std::make_shared<bool>(false);
    auto report = [finished, failed, answered](Status outcome) {
      if (*answered) return;
      *answered = true;
      // A failure goes to the caller first; finished then gets the outcome whether it succeeded or
      // not.
      if (!outcome) failed(outcome.error());
      finished(outcome);
    };
    // The action may throw instead of reporting. Both handlers turn that into a failure status, so
    // the sheet still gets an answer and the exception does not escape into the code that made the
    // pick.
    try {
      pick(file, name, report);
    } catch (const std::exception& error) {
      report(Status::failure(QString::fromUtf8(error.what())));
    } catch (...) {
      report(Status::failure(QStringLiteral("unknown error")));
    }
  };
  // The sheet receives the wrapped action, never the bare one. The wrapper holds copies of pick
  // and failed, so it does not depend on this function's locals after the return.
  PaletteOverlay* overlay =
      showPalette(container, over, new StickerSheet(container, std::move(reporting)));
  if (closed) QObject::connect(overlay, &PaletteOverlay::finished, overlay, std::move(closed));
}

void showDayPlan(Container& container, QWidget* over) {
  showPalette(container, over, new DayPlanSheet(container));
}

void showEnergyReview(Container& container, QWidget* over) {
  showPalette(container, over, new EnergyReview(container));
}

void showAdaptiveReview(Container& container, QWidget* over, const TaskBlock& task) {
  showPalette(container, over, new AdaptiveReviewSheet(container, task));
}

void showLinkGraph(Container& container, QWidget* over) {
  // Constructing the overlay is enough, since its constructor ends by opening the layer. It does
  // not go through showPalette() because it has its own panel and backdrop strength.
  new LinkGraphOverlay(container, over);
}

void showFiles(Container& container, QWidget* over) {
  showPalette(container, over, new FilesSheet(container));
}

void showFileViewer(Container& container, QWidget* over, const QString& path) {
  showPalette(container, over, new FileViewer(container, path));
}

void showFocusTemplates(Container& container, QWidget* over) {
  showPalette(container, over, new FocusTemplatePicker(container));
}

void showRewards(Container& container, QWidget* over) {
  showPalette(container, over, new RewardsSheet(container));
}

}  // namespace nolvex
