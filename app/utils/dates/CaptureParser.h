#pragma once
// The plain-language reading of one capture line ("review notes tomorrow 2pm for 90m").

#include <QDateTime>
#include <QString>

#include "utils/dates/ParsedCapture.h"

namespace nolvex {

// Reads title, start and duration from the text, relative to now (a local date-time read once by
// the caller). Never fails: text without any recognised phrase gives its trimmed self as title.
ParsedCapture parseCapture(const QString& text, const QDateTime& now);

}  // namespace nolvex
