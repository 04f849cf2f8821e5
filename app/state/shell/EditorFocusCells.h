#pragma once
// Cells the task editors share: the page column's width, where the user last wrote, and the
// checklist the user last typed into.

#include <optional>

#include "core/EnumNames.h"
#include "core/cells/Cells.h"
#include "models/task/EditTargets.h"

namespace nolvex {

// Full: the whole pane; Reading: at most 768 px; Narrow: at most 390 px.
enum class PageWidth { Full, Reading, Narrow };
inline constexpr EnumNames<PageWidth, 3> kPageWidthNames{{"full", "reading", "narrow"},
                                                         PageWidth::Full};

// The page column's maximum width, none for the whole pane.
std::optional<double> maxPageColumnWidth(PageWidth width);

// A fresh record on every gain of focus: with no equality, each write notifies even when the
// target is the same as before.
struct WritingFocus {
  WritingTarget target;
};
struct ChecklistFocus {
  ChecklistTarget target;
};

extern const StateCell<PageWidth> pageWidthProvider;
extern const StateCell<std::optional<WritingFocus>> lastWritingFocusProvider;
extern const StateCell<std::optional<ChecklistFocus>> lastChecklistFocusProvider;

// For an editor going away: after the current frame, clears the cell only while it still holds
// this editor's own target. Nothing happens when the container is gone by then.
void releaseWritingFocus(Container& container, const WritingTarget& target);
void releaseChecklistFocus(Container& container, const ChecklistTarget& target);

}  // namespace nolvex
