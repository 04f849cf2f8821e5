/*
 * Pairs each enumeration with a table of text names, matched by position. The number in a table's
 * type is the count of its enumerators, so a new enumerator needs a name at the same place and a
 * higher count.
 */
#pragma once
// The shell's small enumerations, each with its stored names in declaration order.

#include "core/EnumNames.h"

namespace nolvex {

// What the top pane shows, in the priority in which it is chosen.
enum class ActiveSurface {
  // Reordering these changes the priority, and the names below must move along with them.
  Settings,
  BottomInspector,
  Game,
  Canvas,
  Inspector,
  MultiSelect,
  Board,
  Hero
};
// The enumerator after the names is the last one here, while the other tables pass their first.
inline constexpr EnumNames<ActiveSurface, 8> kActiveSurfaceNames{
    {"settings", "bottomInspector", "game", "canvas", "inspector", "multiSelect", "board", "hero"},
    ActiveSurface::Hero};

// What the bottom pane shows.
enum class WorkspaceView { Timeline, Board, Table, Month, Gallery };
inline constexpr EnumNames<WorkspaceView, 5> kWorkspaceViewNames{
    {"timeline", "board", "table", "month", "gallery"}, WorkspaceView::Timeline};

enum class BoardGrouping { Day, Priority, State, Tag, Property };
inline constexpr EnumNames<BoardGrouping, 5> kBoardGroupingNames{
    {"day", "priority", "state", "tag", "property"}, BoardGrouping::Day};

enum class TimerStatus { Idle, Running, Paused };
inline constexpr EnumNames<TimerStatus, 3> kTimerStatusNames{{"idle", "running", "paused"},
                                                             TimerStatus::Idle};

enum class PomodoroPhase { Work, BreakTime };
inline constexpr EnumNames<PomodoroPhase, 2> kPomodoroPhaseNames{{"work", "breakTime"},
                                                                 PomodoroPhase::Work};

enum class ClearAttachmentsPolicy { Never, After24h, Weekly };
inline constexpr EnumNames<ClearAttachmentsPolicy, 3> kClearAttachmentsPolicyNames{
    {"never", "after24h", "weekly"}, ClearAttachmentsPolicy::Never};

// FilePreviews::of chooses among these: PdfText is for PDF files alone, and None also covers a
// name without an extension.
enum class PreviewKind { None, Text, Image, Video, Audio, PdfText };
inline constexpr EnumNames<PreviewKind, 6> kPreviewKindNames{
    {"none", "text", "image", "video", "audio", "pdfText"}, PreviewKind::None};

}  // namespace nolvex
