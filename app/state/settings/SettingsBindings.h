#pragma once
// Binds the cells of lower layers whose values are kept in the app-wide settings row.

namespace nolvex {

class Container;

// Call on a fresh container, before any cell is read.
void bindStoredSettings(Container& container);

}  // namespace nolvex
