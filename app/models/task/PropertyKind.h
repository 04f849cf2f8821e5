#pragma once
// The kind of a task field (how a collection column shows and sums it), and how a field value
// reads as a checkbox.

#include <QString>
#include <QStringList>
#include <optional>

namespace nolvex {

enum class PropertyKind { text, number, date, checkbox, select, url, relation };

// Trimmed and lower-cased: "yes", "y", "true", "done", "x", "✓", "1" are ticked; "no", "n",
// "false", "todo", "0" and the empty text are not; anything else is neither.
std::optional<bool> asCheck(const QString& value);

// The kind a column of these values reads as: checkbox when every value is a checkbox word, then
// number, date, relation (one task link each), web address, select (at most 12 distinct values,
// some repeating), else text; text when no value is filled.
PropertyKind inferPropertyKind(const QStringList& values);

}  // namespace nolvex
