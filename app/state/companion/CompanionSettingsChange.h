#pragma once
// One change of the companion settings, made on the repository's last written copy so that quick
// changes in a row never undo one another before the stored settings come back to the views.

#include <QString>

namespace nolvex {

class Container;
struct CompanionSettingsChange;

// Stores the repository's current settings with the change applied; a failure is printed with
// what (a lower-case phrase naming the value) and nothing else happens.
void storeCompanionChange(Container& container, const CompanionSettingsChange& change,
                          const QString& what);

}  // namespace nolvex
