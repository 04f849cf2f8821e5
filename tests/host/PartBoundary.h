#pragma once
// Reads the parts the split layers declare (the folders of state/, the areas of widgets/) and
// finds the includes that pass a boundary: into a part not declared, or by a relative path out of
// the including file's own layer or part.

#include <QMap>
#include <QString>
#include <QStringList>

namespace nolvex::testing {

// The layers whose folders are parts of their own.
inline const QStringList kSplitLayers = {QStringLiteral("state"), QStringLiteral("widgets")};

// Each part of the layer with the other parts it declares it sees, as set by
// "set(NOLVEX_SEES_<layer>_<part> …)" in the CMake files directly in SOURCE/app/<layer>.
QMap<QString, QStringList> declaredParts(const QString& sourceRoot, const QString& layer);

// Each include in a file of a part of the layer that names another part it does not declare, as
// "<file relative to SOURCE>: <included path>".
QStringList undeclaredPartIncludes(const QString& sourceRoot, const QString& layer,
                                   const QMap<QString, QStringList>& declared);

// Each include under SOURCE/app whose path climbs with ".." and does not end inside the including
// file's own layer (its own part, in a split layer), as "<file relative to SOURCE>: <path>".
QStringList includesClimbingOut(const QString& sourceRoot);

// The rings of a graph of parts, each knot of parts that reach one another once, sorted: a pair
// that sees each other as "a ↔ b", a larger knot as "ring: a, b, c".
QStringList ringsOf(const QMap<QString, QStringList>& graph);

}  // namespace nolvex::testing
