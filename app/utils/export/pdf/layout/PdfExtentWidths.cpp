/*
 * Divides a width among extents and returns one width per extent, in the same order. The first
 * pass sums fixed values and flex weights, the second measures the natural extents, and the last
 * settles the widths, which need those sums.
 */
#include <algorithm>
#include <cmath>

#include "utils/export/pdf/layout/PdfElementLayouts.h"

namespace nolvex {

std::vector<double> pdfExtentWidths(const std::vector<PdfExtent>& extents,
                                    const std::vector<double>& naturalWidths, double gaps,
                                    double width, bool naturalFills) {
  std::vector<double> widths(extents.size(), 0.0);
  double fixedSum = 0;
  double flexWeight = 0;
  for (const PdfExtent& extent : extents) {
    if (extent.kind == PdfExtent::Kind::fixed) fixedSum += extent.value;
    if (extent.kind == PdfExtent::Kind::flex) flexWeight += std::max(0.0, extent.value);
  }
  const double rest = std::max(0.0, width - gaps - fixedSum);
  double naturalSum = 0;
  for (size_t index = 0; index < extents.size(); ++index) {
    if (extents[index].kind != PdfExtent::Kind::natural) continue;
    const double natural = index < naturalWidths.size() ? naturalWidths[index] : 0.0;
    // An infinite natural width means the content fills what it gets, so it asks for the whole
    // rest.
    widths[index] = std::isfinite(natural) ? std::max(0.0, natural) : rest;
    naturalSum += widths[index];
  }
  const bool share = naturalFills && flexWeight <= 0;
  for (size_t index = 0; index < extents.size(); ++index) {
    const PdfExtent& extent = extents[index];
    switch (extent.kind) {
      case PdfExtent::Kind::fixed:
        widths[index] = extent.value;
        break;
      case PdfExtent::Kind::natural:
        if (share) {
          // With a rest of 300, naturals of 50 and 100 grow to 100 and 200; if all measure zero,
          // they share equally.
          widths[index] =
              naturalSum > 0
                  ? rest * widths[index] / naturalSum
                  : rest / static_cast<double>(std::count_if(
                               extents.begin(), extents.end(), [](const PdfExtent& other) {
                                 return other.kind == PdfExtent::Kind::natural;
                               }));
        } else if (naturalSum > rest && naturalSum > 0) {
          // Naturals of 100 and 300 in a rest of 300 shrink to 75 and 225.
          widths[index] *= rest / naturalSum;
        }
        break;
      case PdfExtent::Kind::flex:
        // With rest 300, naturals 100 and weights 1 and 3, the flex widths are 50 and 150.
        widths[index] = flexWeight > 0 ? std::max(0.0, rest - std::min(naturalSum, rest)) *
                                             std::max(0.0, extent.value) / flexWeight
                                       : 0.0;
        break;
    }
  }
  return widths;
}

}  // namespace nolvex
