/*
 * Writes the text of a CMap program: a fixed opening, the range of valid codes, then the mappings
 * in ascending code order, cut into blocks of limited size, and a fixed ending.
 */
#include "utils/export/pdf/fonts/PdfToUnicode.h"

#include <algorithm>
#include <vector>

#include "utils/export/pdf/PdfContentStream.h"

namespace nolvex {
namespace {

// A CMap may hold at most this many entries between one beginbfchar and its endbfchar.
constexpr size_t kPdfCMapBlock = 100;

}  // namespace

std::string pdfToUnicodeCMap(const std::map<quint16, QString>& texts, int codeBytes) {
  std::vector<std::pair<quint16, const QString*>> entries;
  for (const auto& [code, text] : texts) {
    if (!text.isEmpty()) entries.emplace_back(code, &text);
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<";
  appendPdfHex(cmap, 0, codeBytes);
  cmap += "> <";
  // The range runs over 0 to 0xFF or 0 to 0xFFFF, in as many bytes as each mapping's code below.
  appendPdfHex(cmap, codeBytes == 1 ? 0xFF : 0xFFFF, codeBytes);
  cmap += ">\nendcodespacerange\n";
  for (size_t first = 0; first < entries.size(); first += kPdfCMapBlock) {
    const size_t last = std::min(entries.size(), first + kPdfCMapBlock);
    // The count must match the lines that follow: 250 entries give blocks of 100, 100 and 50, and
    // no entries give no block.
    cmap += std::to_string(last - first) + " beginbfchar\n";
    for (size_t index = first; index < last; ++index) {
      cmap += '<';
      appendPdfHex(cmap, entries[index].first, codeBytes);
      cmap += "> <";
      // QString holds UTF-16, so a character beyond 0xFFFF comes out as its two surrogates, four
      // bytes in all.
      for (const QChar unit : *entries[index].second) appendPdfHex(cmap, unit.unicode(), 2);
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap +=
      "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

}  // namespace nolvex
