/*
 * Walks the marks of all pages in order and hangs an outline entry for each on the last entry one
 * level up. The outline root is made at the first mark, so a document with no marks is left
 * untouched.
 */
#include "utils/export/pdf/PdfPodofoOutline.h"

#include <algorithm>
#include <vector>

namespace nolvex {

void addPdfOutline(PoDoFo::PdfMemDocument& document, const PdfLaidOutDocument& laidOut) {
  PoDoFo::PdfOutlines* outlines = nullptr;
  // The last entry made at each level; an entry nests under the last one a level above.
  std::vector<PoDoFo::PdfOutlineItem*> lastAtLevel;
  int topLevelCount = 0;
  for (size_t index = 0; index < laidOut.pages.size(); ++index) {
    const PdfLaidOutPage& laidOutPage = laidOut.pages[index];
    for (const PdfOutlineMark& mark : laidOutPage.outline) {
      if (outlines == nullptr) outlines = document.GetOutlines(true);
      // Pages are looked up by index: a page pointer may not outlive the next page made.
      const PoDoFo::PdfPage* page = document.GetPage(static_cast<int>(index));
      // Layout heights run down from the top, PDF ones up from the bottom: y 100 on a page 842
      // high becomes 742.
      const PoDoFo::PdfDestination destination(page, 0, laidOutPage.height - mark.y, 0);
      const QByteArray utf8 = mark.title.toUtf8();
      const PoDoFo::PdfString title(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
      // A level may go only one deeper than the open entries: after a lone level 0 entry, a mark
      // of level 3 becomes its child at level 1.
      const size_t level =
          std::min(static_cast<size_t>(std::max(0, mark.level)), lastAtLevel.size());
      PoDoFo::PdfOutlineItem* item = nullptr;
      if (level < lastAtLevel.size()) {
        item = lastAtLevel[level]->CreateNext(title, destination);
      } else if (level == 0) {
        item = outlines->CreateRoot(title);
        item->SetDestination(destination);
      } else {
        item = lastAtLevel[level - 1]->CreateChild(title, destination);
      }
      if (level == 0) ++topLevelCount;
      // Closes the deeper levels, so that a later mark cannot nest under an entry of an earlier
      // branch.
      lastAtLevel.resize(level + 1);
      lastAtLevel[level] = item;
    }
  }
  if (outlines == nullptr) return;
  outlines->GetObject()->GetDictionary().AddKey(
      PoDoFo::PdfName("Count"), PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(topLevelCount)));
  document.GetCatalog()->GetDictionary().AddKey(PoDoFo::PdfName("PageMode"),
                                                PoDoFo::PdfName("UseOutlines"));
}

}  // namespace nolvex
