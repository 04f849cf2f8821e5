#pragma once
// The file name a save dialog suggests for an export: prefix, local date and extension.

#include <QDateTime>
#include <QString>

namespace nolvex {

// "nolvex-export-2025-03-03.ics": the prefix, "-", the local calendar date of `now`, ".", the
// extension. A "/" or "\" in the prefix (a task title used as the prefix) becomes "-", so the
// name never points into a folder.
QString exportFileName(const QString& prefix, const QString& extension, const QDateTime& now);

}  // namespace nolvex
