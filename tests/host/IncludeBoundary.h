#pragma once
// Finds includes in the application's sources that reach the host or the plug-ins.

#include <QStringList>

namespace nolvex::testing {

// Each file under SOURCE/app whose include names a file of SOURCE/host or SOURCE/plugins, as
// "<file relative to SOURCE>: <included path>". An include that the application itself resolves
// (beside the including file or from the application's root) is the application's own.
QStringList includesReachingTheHost(const QString& sourceRoot);

}  // namespace nolvex::testing
