/*
 * Turns laid-out pages into a JSON tree, page by page, with each item described by its bounds and
 * by the fields of its kind. Items that hold other items are described by recursion, so the tree
 * nests as the layout does. Most lengths pass through one rounding helper, while colours and
 * opacities are written as they are.
 */
#include "utils/export/pdf/layout/PdfLayoutDump.h"

#include <QRectF>
#include <cmath>

#include "utils/export/pdf/layout/PdfImageData.h"
#include "utils/export/pdf/layout/PdfOverloaded.h"
#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {
namespace {

double dumpedLength(double value) {
  return std::round(value * 1000.0) / 1000.0;
}

Json dumpedColor(const PdfRgb& color) {
  return Json::array({color.red, color.green, color.blue});
}

// Writes the box shared by all kinds first, then lets the visitor add what belongs to the item's
// own kind. It calls itself for the contents of clips and fields.
Json dumpedItem(const PdfPageItem& item) {
  const QRectF bounds = pdfItemBounds(item);
  Json dumped = Json::object();
  dumped["kind"] = "";
  dumped["x"] = dumpedLength(bounds.x());
  dumped["y"] = dumpedLength(bounds.y());
  dumped["width"] = dumpedLength(bounds.width());
  dumped["height"] = dumpedLength(bounds.height());
  // The visitor needs a branch for every alternative of the item variant; a new kind of item does
  // not compile here until it has one.
  std::visit(
      PdfOverloaded{
          [&](const PdfTextItem& text) {
            dumped["kind"] = "text";
            dumped["text"] = toUtf8(text.text);
            dumped["baseline"] = dumpedLength(text.baseline);
            dumped["face"] = toUtf8(pdfFaceName(text.style.face));
            dumped["size"] = dumpedLength(text.style.size);
            dumped["color"] = dumpedColor(text.style.color);
            // Values at their default are left out, so a missing "opacity" means 1 and a missing
            // "letterSpacing" means 0. A reader of the dump has to supply these defaults.
            if (text.style.opacity != 1) dumped["opacity"] = text.style.opacity;
            if (text.style.letterSpacing != 0) {
              dumped["letterSpacing"] = dumpedLength(text.style.letterSpacing);
            }
            // Only text that carries shaped glyphs has a font to name; other text is identified by
            // its face alone.
            if (text.glyphs) dumped["font"] = toUtf8(text.glyphs->font.familyName());
          },
          [&](const PdfShapeItem& shape) {
            dumped["kind"] = "shape";
            dumped["tag"] = shape.tag;
            if (shape.fill) dumped["fill"] = dumpedColor(*shape.fill);
            if (shape.fillOpacity != 1) dumped["fillOpacity"] = shape.fillOpacity;
            if (shape.stroke.visible()) {
              dumped["stroke"] = {{"width", dumpedLength(shape.stroke.width)},
                                  {"color", dumpedColor(shape.stroke.color)}};
            }
            if (shape.cuttable) dumped["cuttable"] = true;
            // The opacity of a stroke is written only along with a visible stroke, since it says
            // nothing without one.
            if (shape.stroke.visible() && shape.strokeOpacity != 1) {
              dumped["strokeOpacity"] = shape.strokeOpacity;
            }
          },
          [&](const PdfImageItem& image) {
            dumped["kind"] = "image";
            // An image item may hold no picture; it then keeps its kind and box but has no
            // "pixels".
            if (image.image) {
              dumped["pixels"] = Json::array({image.image->pixelWidth, image.image->pixelHeight});
            }
          },
          [&](const PdfFieldItem& field) {
            dumped["kind"] = "field";
            dumped["type"] = field.field.kind == PdfFormField::Kind::text       ? "text"
                             : field.field.kind == PdfFormField::Kind::checkBox ? "checkBox"
                                                                                : "comboBox";
            if (field.field.multiline) dumped["multiline"] = true;
            if (field.field.checked) dumped["checked"] = true;
            dumped["name"] = toUtf8(field.field.name);
            dumped["value"] = toUtf8(field.field.value);
            Json appearance = Json::array();
            // These items keep the field's own coordinates, so their positions are not comparable
            // with those of the items around the field.
            for (const PdfPageItem& inner : field.appearance) {
              appearance.push_back(dumpedItem(inner));
            }
            dumped["appearance"] = std::move(appearance);
          },
          [&](const PdfClipItem& clip) {
            dumped["kind"] = "clip";
            Json items = Json::array();
            for (const PdfPageItem& inner : clip.items) items.push_back(dumpedItem(inner));
            dumped["items"] = std::move(items);
          },
          [&](const PdfMarkItem& mark) {
            dumped["kind"] = "mark";
            dumped["tag"] = mark.tag;
          },
      },
      item.value);
  return dumped;
}

}  // namespace

// Pages and items keep the order of the document, so two dumps can be compared entry by entry.
Json pdfLayoutDump(const PdfLaidOutDocument& document) {
  Json pages = Json::array();
  int number = 0;
  for (const PdfLaidOutPage& page : document.pages) {
    Json outline = Json::array();
    for (const PdfOutlineMark& mark : page.outline) {
      outline.push_back(
          {{"title", toUtf8(mark.title)}, {"level", mark.level}, {"y", dumpedLength(mark.y)}});
    }
    Json items = Json::array();
    for (const PdfPageItem& item : page.items) items.push_back(dumpedItem(item));
    // The number is counted here from 1 by position in the document, not taken from the page.
    pages.push_back({{"number", ++number},
                     {"width", dumpedLength(page.width)},
                     {"height", dumpedLength(page.height)},
                     {"outline", std::move(outline)},
                     {"items", std::move(items)}});
  }
  return Json{{"pages", std::move(pages)}};
}

}  // namespace nolvex
