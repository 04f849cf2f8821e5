#pragma once
// The most each import takes in at once: every file brought in from elsewhere is measured
// against these before anything of it is written, and one over any of them is refused whole.
// Real files fit with room to spare; the bounds keep a hostile or broken file from holding the
// window or memory. The README's "Imports" section states the same figures.

#include <QString>
#include <QtGlobal>

namespace nolvex::ImportLimits {

inline constexpr qint64 kMiB = 1024 * 1024;

// A calendar file: its size, its events, and one content line once unfolded (a description
// pasted from a long invitation fits).
inline constexpr qint64 kCalendarBytes = 64 * kMiB;
inline constexpr qsizetype kCalendarEvents = 100'000;
inline constexpr qsizetype kCalendarLineBytes = 1 * kMiB;

// The planner's own JSON export: its size, its entries (tasks), and the text of one entry.
inline constexpr qint64 kJsonBytes = 256 * kMiB;
inline constexpr qsizetype kJsonEntries = 200'000;
inline constexpr qsizetype kJsonEntryBytes = 8 * kMiB;

// Notes of other tools: how many files at once, each file's size and all of them together; a
// CSV file's rows, columns and the text of one cell; a Markdown note's lines.
inline constexpr qsizetype kNoteFiles = 1'000;
inline constexpr qint64 kNoteFileBytes = 16 * kMiB;
inline constexpr qint64 kNotesBytes = 64 * kMiB;
inline constexpr qsizetype kCsvRows = 20'000;
inline constexpr qsizetype kCsvColumns = 500;
inline constexpr qsizetype kCsvCellChars = 64 * 1024;
inline constexpr qsizetype kMarkdownLines = 200'000;

// A challenge pack file (its entries and their values have bounds of their own).
inline constexpr qint64 kPackBytes = 1 * kMiB;

// "<name> is larger than 64 MiB, the most that can be imported at once".
QString fileTooLarge(const QString& name, qint64 limitBytes);
// "<name> holds more than 100,000 events, the most that can be imported at once".
QString tooMany(const QString& name, qsizetype limit, const QString& things);

}  // namespace nolvex::ImportLimits
