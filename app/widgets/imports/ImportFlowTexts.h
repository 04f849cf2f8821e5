/*
 * Holds the wording and one display time that the import flows share, as UTF-8 literals; several
 * contain an ellipsis or a long dash, so they have to be turned into text with QString::fromUtf8.
 */
#pragma once
// The fixed texts of the import flows: dialog titles, confirmations and how long messages stay.

namespace nolvex::ImportFlowTexts {

// Used by the notes import for both a failed reading and the outcome of the write, in place of the
// snack bar's default time.
inline constexpr int kForeignImportMessageMs = 6000;

inline constexpr const char* kCalendarDialogTitle = "Import calendar";
inline constexpr const char* kJsonDialogTitle = "Import a Nolvex export";
inline constexpr const char* kNotesDialogTitle = "Import notes from another app";

inline constexpr const char* kReadingStage = "Reading the file…";
inline constexpr const char* kReadingTasksStage = "Reading its tasks…";
inline constexpr const char* kReadingNotesStage = "Reading the files…";
inline constexpr const char* kWritingStage = "Adding to your timeline…";
// Shown for a cancel during reading as well as during writing, so it must stay true of both.
inline constexpr const char* kCancelled = "Import cancelled — nothing was added";
inline constexpr const char* kNotesJobTitle = "Importing notes";

inline constexpr const char* kJsonConfirmTitle = "Import this export?";
inline constexpr const char* kJsonConfirmBody =
    "Tasks are matched by id: anything already here is updated rather than duplicated, so "
    "importing the same file twice is safe. Ctrl+Z undoes the whole import in one step if the "
    "file turns out to be the wrong one.";
inline constexpr const char* kJsonConfirmNote =
    "Voice notes and drawings can't come back — a JSON export records that they existed, not the "
    "audio or the strokes themselves.";

}  // namespace nolvex::ImportFlowTexts
