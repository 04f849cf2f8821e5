#pragma once
// Finds identifiers in our C++ sources of a form the language keeps for its implementation.

#include <QString>
#include <QStringList>

namespace nolvex::testing {

// Each identifier in the C++ text that begins with an underscore and a capital letter or holds
// two underscores in a row, as "<line>: <identifier>". Comments, string and character literals
// and include lines are not code; the names a preprocessor condition tests, the standard's own
// predefined names and the compiler's built-ins are the implementation's, so they pass.
QStringList reservedIdentifiersIn(const QString& text);

// The same for every C++ source and header under SOURCE/{app,plugins,host,tests,bench,tools},
// as "<file relative to SOURCE>:<line>: <identifier>".
QStringList reservedIdentifiersUnder(const QString& sourceRoot);

}  // namespace nolvex::testing
