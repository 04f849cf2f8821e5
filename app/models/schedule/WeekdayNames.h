#pragma once
// The names of the weekdays (1 Monday to 7 Sunday) used by recurrence texts and labels.

#include <QString>
#include <QStringView>
#include <optional>

namespace nolvex {

// "Mon" … "Sun"; empty outside 1 to 7.
QString weekdayShortLabel(int weekday);
// "mon" … "sun", the stored form; empty outside 1 to 7.
QString weekdayTextForm(int weekday);
// "monday" … "sunday"; empty outside 1 to 7.
QString weekdayFullName(int weekday);
// The weekday whose stored form is exactly the text.
std::optional<int> weekdayOfTextForm(QStringView text);

}  // namespace nolvex
