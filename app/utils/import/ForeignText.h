#pragma once
// The plain-text rules shared by the readers of other note tools' exports: splitting CSV text
// into cells and making a title of an exported file's name.

#include <QList>
#include <QString>
#include <QStringList>

namespace nolvex::ForeignImport {

// Rows of cells: double quotes quote commas and line breaks ("" inside quotes is one quote), a
// lone CR outside quotes is dropped, and a final line break adds no row.
QList<QStringList> splitCsv(const QString& text);

// The base name without its extension and without the " <32 hex digits>" other tools append to
// exported names, trimmed ("C:\notes\a.b.md" gives "a.b"; ".hidden" stays).
QString titleFromFilename(const QString& fileName);

}  // namespace nolvex::ForeignImport
