/*
 * Collects the outline by walking the blocks in page order, each block before its children.
 */
#include "models/page/PageHeadings.h"

namespace nolvex {

QList<PageHeading> pageHeadings(const QList<PageBlock>& blocks, int depth) {
  QList<PageHeading> headings;
  for (const PageBlock& block : blocks) {
    const QString text = block.title.trimmed();
    if (!text.isEmpty() && block.kind == PageBlockKind::heading) {
      headings.append({block.id, text, depth});
    } else if (!text.isEmpty() && block.kind == PageBlockKind::subtitle) {
      headings.append({block.id, text, depth + 1});
    }
    // Any parent adds a level, even one without a title: a heading inside a top-level frame gets
    // level 1, the same as a top-level subtitle.
    headings.append(pageHeadings(block.children, depth + 1));
  }
  return headings;
}

}  // namespace nolvex
