/*
 * Lays out each flow as one tall column, cuts that column into bands of at most a page where the
 * breaks allow it, and moves every item to the page or pages its band belongs to. Fixed pages skip
 * all this and become one clipped group of items. Footers take two passes: a trial footer reserves
 * the height before the flow is cut, and the real ones are built after all parts are laid out,
 * when the page count is known.
 */
#include "utils/export/pdf/layout/PdfDocumentLayout.h"

#include <algorithm>
#include <limits>

#include "utils/export/pdf/layout/PdfBlockLayout.h"
#include "utils/export/pdf/layout/PdfElementLayouts.h"

namespace nolvex {
namespace {

constexpr double kPdfPageTolerance = 1e-6;
// A cuttable shape that reaches at most this far past the page's content area is drawn whole,
// so that a line on the edge keeps both of its halves.
constexpr double kPdfCutSlack = 1.0;

// The part of the flowing column that one page shows: items whose top lies in [from, to) are
// drawn on it, moved so that `origin` lands at the top of the content area.
struct PdfBand {
  // `origin` lies below `from` when space was dropped at the break between this page and the one
  // before.
  double from = 0;
  double to = std::numeric_limits<double>::infinity();
  double origin = 0;
};

// Sorts the breaks and joins those at the same height, so that {50, 60} and a forced {50, 50}
// become a forced {50, 60}. The strongest demand of each group wins, whatever order equal breaks
// are sorted in.
std::vector<PdfBreak> sortedPdfBreaks(std::vector<PdfBreak> breaks) {
  std::sort(breaks.begin(), breaks.end(),
            [](const PdfBreak& a, const PdfBreak& b) { return a.at < b.at; });
  std::vector<PdfBreak> merged;
  for (const PdfBreak& pageBreak : breaks) {
    if (!merged.empty() && pageBreak.at - merged.back().at <= kPdfPageTolerance) {
      merged.back().forced = merged.back().forced || pageBreak.forced;
      merged.back().resume = std::max(merged.back().resume, pageBreak.resume);
    } else {
      merged.push_back(pageBreak);
    }
  }
  return merged;
}

// Fills pages greedily, each up to the last break that fits. For a height of 250, pages of 100 and
// breaks at 40, 90 and 180, the bands start at 0, 90 and 180.
std::vector<PdfBand> paginatePdfBlock(const PdfBlock& block, double pageHeight) {
  const std::vector<PdfBreak> breaks = sortedPdfBreaks(block.breaks);
  std::vector<size_t> forced;
  for (size_t index = 0; index < breaks.size(); ++index) {
    if (breaks[index].forced) forced.push_back(index);
  }
  std::vector<PdfBand> bands;
  double start = 0;
  double from = 0;
  size_t cursor = 0;
  size_t forcedCursor = 0;
  // Each round first skips the breaks at or above the page's start, including those inside dropped
  // space. A chosen break therefore lies below the start, every round moves down, and the loop
  // ends.
  while (true) {
    while (cursor < breaks.size() && breaks[cursor].at <= start + kPdfPageTolerance) ++cursor;
    while (forcedCursor < forced.size() && forced[forcedCursor] < cursor) ++forcedCursor;
    const double limit = start + pageHeight + kPdfPageTolerance;
    const PdfBreak* chosen = nullptr;
    // The first forced break within reach wins, even if everything left would fit on the page. One
    // further down waits until a later page reaches it.
    if (forcedCursor < forced.size() && breaks[forced[forcedCursor]].at <= limit) {
      chosen = &breaks[forced[forcedCursor]];
    } else if (block.height > limit) {
      // Finds the first break past the limit, so the one before it is the last that fits, provided
      // it is not before the cursor.
      const auto beyond = std::upper_bound(
          breaks.begin() + static_cast<std::ptrdiff_t>(cursor), breaks.end(), limit,
          [](double value, const PdfBreak& pageBreak) { return value < pageBreak.at; });
      const size_t last = static_cast<size_t>(beyond - breaks.begin());
      // Nothing fits: the page takes the first element whole, whatever its height.
      if (last > cursor) {
        chosen = &breaks[last - 1];
      } else if (cursor < breaks.size()) {
        chosen = &breaks[cursor];
      }
    }
    // Either the rest fits or no break is left; the open last band takes it all.
    if (chosen == nullptr) break;
    bands.push_back({from, chosen->at, start});
    from = chosen->at;
    start = std::max(chosen->resume, chosen->at);
  }
  bands.push_back({from, std::numeric_limits<double>::infinity(), start});
  return bands;
}

// Finds the last band that starts at or above y. With starts of 0, 90 and 180, an item at 90 opens
// the second page, and one slightly above 0 still falls on the first.
size_t pdfBandOf(const std::vector<PdfBand>& bands, double y) {
  const auto after =
      std::upper_bound(bands.begin(), bands.end(), y + kPdfPageTolerance,
                       [](double value, const PdfBand& band) { return value < band.from; });
  return after == bands.begin() ? 0 : static_cast<size_t>(after - bands.begin()) - 1;
}

struct PdfFlowPage {
  PdfLaidOutPage page;
  bool hasContent = false;
};

// The pages of one flow, without their footers.
std::vector<PdfLaidOutPage> layoutPdfFlowPages(const PdfFlow& flow, double footerHeight) {
  const PdfInsets& margins = flow.margins;
  const double contentWidth = std::max(0.0, flow.pageWidth - margins.horizontal());
  // The floor of 1 keeps the page height positive when margins and footer use up the page.
  const double contentHeight = std::max(1.0, flow.pageHeight - margins.vertical() - footerHeight);
  PdfBlock block = layoutPdfElements(flow.elements, contentWidth, PdfLayoutLimits{contentHeight});
  const std::vector<PdfBand> bands = paginatePdfBlock(block, contentHeight);

  std::vector<PdfFlowPage> pages(bands.size());
  for (PdfFlowPage& flowPage : pages) {
    flowPage.page.width = flow.pageWidth;
    flowPage.page.height = flow.pageHeight;
  }
  // Takes a copy, since a cuttable item may be placed on several pages. With a top margin of 40
  // and an origin of 90, an item at 100 lands at 50.
  const auto place = [&](PdfPageItem item, size_t band) {
    PdfPageItems moved{std::move(item)};
    translatePdfItems(moved, margins.left, margins.top - bands[band].origin);
    pages[band].page.items.push_back(std::move(moved.front()));
  };
  for (PdfPageItem& item : block.items) {
    const QRectF bounds = pdfItemBounds(item);
    const size_t first = pdfBandOf(bands, bounds.top());
    // An item that must stay whole goes to the page where its top lies, even if it reaches past
    // the bottom. Such items and outline marks are what make a page count as having content.
    if (!pdfItemCuttable(item)) {
      pages[first].hasContent = true;
      place(std::move(item), first);
      continue;
    }
    // A background or a frame shows on every page it reaches, cut at the content area; a mark
    // draws nothing and is never cut.
    const bool mark = std::holds_alternative<PdfMarkItem>(item.value);
    for (size_t band = first; band < bands.size(); ++band) {
      const PdfBand& range = bands[band];
      if (band > first && bounds.bottom() <= range.origin + kPdfPageTolerance) break;
      // The last band has no end, so the column's height bounds it instead.
      const double visibleBottom = std::min(range.to, block.height);
      const bool whole = mark || (bounds.top() >= range.origin - kPdfCutSlack &&
                                  bounds.bottom() <= visibleBottom + kPdfCutSlack);
      if (whole) {
        place(item, band);
      } else {
        // Spans the full page width, so the cut is only at the top and bottom; x starts at minus
        // the left margin because 0 is the content's left edge.
        const QRectF visible(-margins.left, range.origin, flow.pageWidth,
                             visibleBottom - range.origin);
        place(PdfPageItem{PdfClipItem{visible, 0, {item}}}, band);
      }
    }
  }
  for (PdfOutlineMark& mark : block.outline) {
    const size_t band = pdfBandOf(bands, mark.y);
    pages[band].hasContent = true;
    mark.y += margins.top - bands[band].origin;
    pages[band].page.outline.push_back(std::move(mark));
  }

  // A page that would only show dropped space or the tail of a background is left out.
  std::vector<PdfLaidOutPage> laidOut;
  for (PdfFlowPage& flowPage : pages) {
    if (flowPage.hasContent) laidOut.push_back(std::move(flowPage.page));
  }
  // Here no page was moved out above, so the first one is intact, and there is always at least one
  // band.
  if (laidOut.empty()) laidOut.push_back(std::move(pages.front().page));
  return laidOut;
}

PdfLaidOutPage layoutPdfFixedPage(const PdfFixedPage& fixed) {
  PdfLaidOutPage page;
  page.width = fixed.width;
  page.height = fixed.height;
  page.items.push_back(PdfPageItem{
      PdfClipItem{QRectF(0, 0, fixed.width, fixed.height), 0, placePdfChildren(fixed.children)}});
  return page;
}

}  // namespace

// Builds the pages of all parts first and adds the footers afterwards, because each footer shows
// the total.
PdfLaidOutDocument layoutPdfContent(const PdfContent& content) {
  PdfLaidOutDocument document;
  // The pages that still need a footer, with the flow that builds it.
  std::vector<std::pair<size_t, const PdfFlow*>> footed;
  for (const auto& part : content.parts) {
    if (const auto* fixed = std::get_if<PdfFixedPage>(&part)) {
      document.pages.push_back(layoutPdfFixedPage(*fixed));
      continue;
    }
    const PdfFlow& flow = std::get<PdfFlow>(part);
    const double contentWidth = std::max(0.0, flow.pageWidth - flow.margins.horizontal());
    // Only the height of this trial footer is used, so the callback must build the same height for
    // every page number.
    const double footerHeight =
        flow.footer ? layoutPdfElements(flow.footer(1, 1), contentWidth, PdfLayoutLimits{}).height
                    : 0.0;
    for (PdfLaidOutPage& page : layoutPdfFlowPages(flow, footerHeight)) {
      // The size before the push is the index the page is about to get. An index stays valid while
      // the vector grows, which a pointer to the page would not.
      if (flow.footer) footed.emplace_back(document.pages.size(), &flow);
      document.pages.push_back(std::move(page));
    }
  }
  if (document.pages.empty()) document.pages.push_back(PdfLaidOutPage{});
  const int pageCount = static_cast<int>(document.pages.size());
  // Numbers count every page of the file: after one fixed page, a flow of two pages gets 2 of 3
  // and 3 of 3.
  for (const auto& [index, flow] : footed) {
    const double contentWidth = std::max(0.0, flow->pageWidth - flow->margins.horizontal());
    PdfBlock footer = layoutPdfElements(flow->footer(static_cast<int>(index) + 1, pageCount),
                                        contentWidth, PdfLayoutLimits{});
    // Puts the footer's bottom on the bottom margin: on a page 800 high with a margin of 40, a
    // footer of 20 starts at 740.
    translatePdfItems(footer.items, flow->margins.left,
                      flow->pageHeight - flow->margins.bottom - footer.height);
    PdfLaidOutPage& page = document.pages[index];
    page.items.insert(page.items.end(), std::make_move_iterator(footer.items.begin()),
                      std::make_move_iterator(footer.items.end()));
  }
  return document;
}

}  // namespace nolvex
