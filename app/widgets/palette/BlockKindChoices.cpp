/*
 * Narrows the page-block kinds to those a user may add and matches a query against their labels.
 * Both lists keep the order in which PageBlockKindX::all() gives the kinds.
 */
#include "widgets/palette/BlockKindChoices.h"

namespace nolvex::BlockKindChoices {

const std::vector<PageBlockKind>& selectable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<PageBlockKind> kinds = [] {
    std::vector<PageBlockKind> all;
    for (PageBlockKind kind : PageBlockKindX::all()) {
      if (!PageBlockKindX::isPlacement(kind) && kind != PageBlockKind::table) all.push_back(kind);
    }
    return all;
  }();
  return kinds;
}

std::vector<PageBlockKind> offered(const QString& query) {
  const QString q = query.trimmed().toLower();
  std::vector<PageBlockKind> kinds;
  for (PageBlockKind kind : selectable()) {
    if (q.isEmpty() || PageBlockKindX::label(kind).toLower().contains(q)) kinds.push_back(kind);
  }
  return kinds;
}

QString icon(PageBlockKind kind) {
  return PageBlockKindX::icon(kind);
}

QString groupLabel(PageBlockKind kind) {
  return PageBlockGroupX::name(PageBlockKindX::group(kind)).toUpper();
}

}  // namespace nolvex::BlockKindChoices
