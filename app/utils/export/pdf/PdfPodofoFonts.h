#pragma once
// The fonts that shaped text is drawn with, embedded once for a whole PDF file in the making:
// an outline font as a Type 0 font over the subset of its glyphs that the file uses (two-byte
// codes, Identity-H), a font of pictures (colour emoji) as Type 3 fonts whose glyphs show the
// pictures; each with the map that gives the text of its glyphs back.

#include <podofo/podofo.h>

#include <QByteArray>
#include <QRawFont>
#include <map>
#include <string>
#include <vector>

#include "utils/export/pdf/PdfContentStream.h"

namespace nolvex {

class PdfPodofoFonts {
 public:
  // Embeds the fonts of every shaped run of the document: on its pages, in its clips and in
  // the looks of its form fields.
  PdfPodofoFonts(PoDoFo::PdfMemDocument& document, const PdfLaidOutDocument& laidOut);

  // The codes of the font's glyphs; null for a font the document does not draw with.
  const std::map<quint32, PdfGlyphCode>* codes(const QRawFont& font) const;
  // An embedded font of those codes: its resource name and its object.
  const std::string& name(int font) const;
  PoDoFo::PdfReference reference(int font) const;

 private:
  // A font the document draws with and the text of each of its glyphs.
  struct Used {
    QRawFont font;
    std::map<quint32, QString> texts;
  };
  struct Embedded {
    std::string name;
    PoDoFo::PdfReference reference;
  };

  void collect(const PdfPageItems& items);
  bool embedOutlines(const Used& used, std::map<quint32, PdfGlyphCode>& codes);
  void embedPictures(const Used& used, std::map<quint32, PdfGlyphCode>& codes);
  int add(PoDoFo::PdfObject* font);

  PoDoFo::PdfMemDocument& document_;
  std::vector<Used> used_;
  std::map<QByteArray, size_t> usedByKey_;
  std::vector<std::map<quint32, PdfGlyphCode>> codes_;  // by the index of used_
  std::vector<Embedded> embedded_;
  // The last font asked for, since a page asks for the same one run after run.
  mutable QRawFont lastFont_;
  mutable const std::map<quint32, PdfGlyphCode>* lastCodes_ = nullptr;
};

}  // namespace nolvex
