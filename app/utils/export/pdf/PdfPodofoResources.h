#pragma once
// The fonts, pictures and opacity states of a PDF file in the making, each made once and named
// in the resources of every page (or form field look) that uses it.

#include <podofo/podofo.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "utils/export/pdf/PdfContentStream.h"

namespace nolvex {

class PdfPodofoFonts;

class PdfPodofoResources final : public PdfResourceNames {
 public:
  PdfPodofoResources(PoDoFo::PdfMemDocument& document, const PdfPodofoFonts& embedded);

  // What is named from now on is registered with this page or form field look.
  void beginCanvas(PoDoFo::PdfCanvas* canvas);

  std::string fontName(PdfFace face) override;
  std::string imageName(const std::shared_ptr<const PdfImageData>& image) override;
  std::string opacityStateName(double fillOpacity, double strokeOpacity) override;
  const std::map<quint32, PdfGlyphCode>* glyphCodes(const QRawFont& font) override;
  std::string embeddedFontName(int font) override;

  // The face's font object, made when it was not yet; never embedded, WinAnsi encoded.
  PoDoFo::PdfObject* fontObject(PdfFace face);

 private:
  struct Named {
    std::string name;
    PoDoFo::PdfReference reference;
  };
  void useOnCanvas(const Named& resource, const char* kind);

  PoDoFo::PdfMemDocument& document_;
  const PdfPodofoFonts& embedded_;
  PoDoFo::PdfCanvas* canvas_ = nullptr;
  std::set<std::string> onCanvas_;
  std::map<PdfFace, PoDoFo::PdfFont*> fonts_;
  std::map<const PdfImageData*, Named> images_;
  std::map<std::pair<double, double>, Named> opacityStates_;
};

}  // namespace nolvex
