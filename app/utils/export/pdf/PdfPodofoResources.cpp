/*
 * Hands out the resource names that page content refers to, and creates the object behind a name
 * at its first use. Standard faces, pictures and opacity states are cached here for the whole
 * file, while embedded fonts come ready from another object. Each name is also registered with the
 * current canvas, once per canvas, so beginCanvas has to come before the content of each page or
 * form field look is written.
 */
#include "utils/export/pdf/PdfPodofoResources.h"

#include "utils/export/pdf/PdfPodofoFonts.h"
#include "utils/export/pdf/PdfPodofoImage.h"
#include "utils/export/pdf/layout/PdfFontMetrics.h"

namespace nolvex {
namespace {

// Replaces the width table the library declares for a standard face by the one the layout
// measures with, so that readers place every glyph where the layout put it.
void declarePdfFontWidths(PoDoFo::PdfMemDocument& document, PoDoFo::PdfFont& font, PdfFace face) {
  PoDoFo::PdfDictionary& dictionary = font.GetObject()->GetDictionary();
  // Widths held in an object of their own would be left without a user once the key is replaced.
  // RemoveObject gives up ownership, hence the delete.
  if (const PoDoFo::PdfObject* declared = dictionary.GetKey(PoDoFo::PdfName("Widths"));
      declared != nullptr && declared->IsReference()) {
    delete document.GetObjects().RemoveObject(declared->GetReference());
  }
  PoDoFo::PdfArray widths;
  // Entry n is the width of code kPdfFirstWidthCode + n, so the table has to run up to 0xFF
  // without gaps.
  for (const std::uint16_t width : pdfWidthTable(face)) {
    widths.push_back(PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(width)));
  }
  dictionary.AddKey(PoDoFo::PdfName("Widths"), widths);
  dictionary.AddKey(PoDoFo::PdfName("FirstChar"),
                    PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(kPdfFirstWidthCode)));
  dictionary.AddKey(PoDoFo::PdfName("LastChar"),
                    PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(0xFF)));
}

}  // namespace

PdfPodofoResources::PdfPodofoResources(PoDoFo::PdfMemDocument& document,
                                       const PdfPodofoFonts& embedded)
    : document_(document), embedded_(embedded) {}

void PdfPodofoResources::beginCanvas(PoDoFo::PdfCanvas* canvas) {
  canvas_ = canvas;
  // Names are registered per canvas: a font made for an earlier page must be added again to this
  // one.
  onCanvas_.clear();
}

void PdfPodofoResources::useOnCanvas(const Named& resource, const char* kind) {
  // The insertion fails for a name this canvas already has, so a font used in many runs is added
  // once. With no canvas set, nothing is registered.
  if (canvas_ == nullptr || !onCanvas_.insert(resource.name).second) return;
  canvas_->AddResource(PoDoFo::PdfName(resource.name), resource.reference, PoDoFo::PdfName(kind));
}

// Only makes or finds the font; unlike fontName, it registers nothing with the canvas.
PoDoFo::PdfObject* PdfPodofoResources::fontObject(PdfFace face) {
  auto found = fonts_.find(face);
  if (found == fonts_.end()) {
    // The exact face name with no bold or italic flag: the flags would pick plain Helvetica.
    PoDoFo::PdfFont* font =
        document_.CreateFont(pdfFaceName(face).toLatin1().constData(), false, false, false,
                             PoDoFo::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                             PoDoFo::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
    if (font == nullptr) PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidFontFile);
    declarePdfFontWidths(document_, *font, face);
    found = fonts_.emplace(face, font).first;
  }
  return found->second->GetObject();
}

std::string PdfPodofoResources::fontName(PdfFace face) {
  // Called for its effect of filling fonts_; without it, at() would throw for a face not used
  // before.
  fontObject(face);
  PoDoFo::PdfFont* font = fonts_.at(face);
  const Named named{font->GetIdentifier().GetName(), font->GetObject()->Reference()};
  useOnCanvas(named, "Font");
  return named.name;
}

std::string PdfPodofoResources::imageName(const std::shared_ptr<const PdfImageData>& image) {
  // The key is the address: equal pictures in separate objects are written twice, and a picture
  // must stay alive as long as this cache is used, or another one at its address would get its
  // name.
  auto found = images_.find(image.get());
  if (found == images_.end()) {
    const std::unique_ptr<PoDoFo::PdfImage> made = newPdfImage(document_, *image);
    found = images_
                .emplace(image.get(),
                         Named{made->GetIdentifier().GetName(), made->GetObject()->Reference()})
                .first;
  }
  useOnCanvas(found->second, "XObject");
  return found->second.name;
}

std::string PdfPodofoResources::opacityStateName(double fillOpacity, double strokeOpacity) {
  // Both opacities form the key, so (0.5, 1.0) and (0.5, 0.5) are two states.
  const auto key = std::make_pair(fillOpacity, strokeOpacity);
  auto found = opacityStates_.find(key);
  if (found == opacityStates_.end()) {
    PoDoFo::PdfExtGState state(&document_);
    state.SetFillOpacity(static_cast<float>(fillOpacity));
    state.SetStrokeOpacity(static_cast<float>(strokeOpacity));
    found =
        opacityStates_
            .emplace(key, Named{state.GetIdentifier().GetName(), state.GetObject()->Reference()})
            .first;
  }
  useOnCanvas(found->second, "ExtGState");
  return found->second.name;
}

const std::map<quint32, PdfGlyphCode>* PdfPodofoResources::glyphCodes(const QRawFont& font) {
  return embedded_.codes(font);
}

std::string PdfPodofoResources::embeddedFontName(int font) {
  const Named named{embedded_.name(font), embedded_.reference(font)};
  useOnCanvas(named, "Font");
  return named.name;
}

}  // namespace nolvex
