#pragma once
// The page-block kinds a user can add from the kind picker, and which of them a query offers.

#include <QString>
#include <vector>

#include "models/page/PageBlockKind.h"

namespace nolvex::BlockKindChoices {

// Every kind in declaration order less the page-part kinds and the table: 33 kinds.
const std::vector<PageBlockKind>& selectable();
// The selectable kinds whose label contains the trimmed, lower-cased query (all when empty).
std::vector<PageBlockKind> offered(const QString& query);
// The picker's glyph for the kind.
QString icon(PageBlockKind kind);
// "WRITE", "SHOW" or "SIGN".
QString groupLabel(PageBlockKind kind);

}  // namespace nolvex::BlockKindChoices
