#pragma once
// The one-line openers of the quick sheets: each shows its sheet in the palette shell over the
// window of `over` and returns at once; pickers answer through their callback, with nothing when
// dismissed.

#include <QString>
#include <functional>
#include <optional>

#include "data/tables/TaskBlocks.h"
#include "models/page/PageBlockKind.h"
#include "widgets/palette/StickerPickAction.h"

class QWidget;

namespace nolvex {

class Container;

void showCommandPalette(Container& container, QWidget* over);
void showQuickCapture(Container& container, QWidget* over);
void showShortcutSheet(Container& container, QWidget* over);
// Voice capture: records at once and makes a task of what was said; closed runs when the sheet
// has closed.
void showVoiceCapture(Container& container, QWidget* over, std::function<void()> closed = {});
void showBlockKindPicker(Container& container, QWidget* over,
                         std::function<void(std::optional<PageBlockKind>)> done);
void showBlockLinkPicker(Container& container, QWidget* over, const QString& editedTaskId,
                         std::function<void(std::optional<TaskBlock>)> done);
// The sticker sheet: the sticker picked is handed to pick, and the sheet closes once pick has
// finished well; closed runs when the sheet has closed. A failure of pick keeps the sheet open and
// is handed to failed (printed as a diagnostic when failed is empty).
void showStickerPicker(Container& container, QWidget* over, StickerPickAction pick,
                       std::function<void()> closed = {},
                       std::function<void(const QString& failure)> failed = {});
// The day plan: what did not happen yesterday, what is on today and what waits in the tray.
void showDayPlan(Container& container, QWidget* over);
// The suggestions: a proposed order for the rest of today and long-lapsed tasks to bring back.
void showEnergyReview(Container& container, QWidget* over);
// The adaptive review of a task with adaptive spacing: grade it, or turn its spacing off.
void showAdaptiveReview(Container& container, QWidget* over, const TaskBlock& task);
// The knowledge graph in its own modal panel.
void showLinkGraph(Container& container, QWidget* over);
// Every kept file, with the tray of unscheduled tasks above.
void showFiles(Container& container, QWidget* over);
// The file at the path as picture, text, PDF text, sound or video, or a note on why not.
void showFileViewer(Container& container, QWidget* over, const QString& path);
// The focus picker: a built-in template or the user's own rhythm laid onto the timeline.
void showFocusTemplates(Container& container, QWidget* over);
// The rewards: the balance of points, the rewards to redeem and a form to add one.
void showRewards(Container& container, QWidget* over);

}  // namespace nolvex
