#pragma once
// The texts the repository's search builds and shows: the search words of a query, the lower-case
// searchable text of a task, the month-day-year words of a date and the one-line snippet.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/tables/TaskBlocks.h"

namespace nolvex::SearchTexts {

// The query lower-cased and trimmed, split at runs of white space, empty pieces dropped.
QStringList searchWords(const QString& query);
// Nearly everything a task holds, lower-cased, joined by single spaces.
QString searchableText(const TaskBlock& row);
// "march 5 2025": the month's full English name in lower case, the day and the year.
QString monthDayYear(const QDateTime& date);
// Trimmed, white space collapsed; absent when empty; over 90 characters cut to 90 and "…".
std::optional<QString> snippet(const QString& text);
// Longer than n characters: the first n and "…"; otherwise unchanged.
QString shortened(const QString& text, int n);
// The first line of the trimmed text, trimmed and shortened to 60 characters.
QString firstLine(const QString& text);
// Whether the text holds every word as a substring.
bool containsAll(const QString& text, const QStringList& words);
// Whether every word passes the typo-tolerant test against the text.
bool fuzzyContainsAll(const QString& text, const QStringList& words);

}  // namespace nolvex::SearchTexts
