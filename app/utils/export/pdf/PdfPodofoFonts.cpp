/*
 * Embeds the fonts that shaped text uses and records how each glyph is to be written. The
 * constructor first walks all pages and gathers, per font file, the glyphs used and the text they
 * stand for. Each font then becomes a Type 0 font holding a subset of its outlines or, where no
 * subset can be made, one or more Type 3 fonts that draw glyphs as pictures. used_ and codes_
 * share their indexes, while embedded_ has its own, as one used font can fill several embedded
 * ones. Afterwards codes() leads from a font to its glyph codes, whose font index name() and
 * reference() accept.
 */
#include "utils/export/pdf/PdfPodofoFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "utils/export/pdf/PdfPodofoImage.h"
#include "utils/export/pdf/fonts/PdfFontSubset.h"
#include "utils/export/pdf/fonts/PdfGlyphPicture.h"
#include "utils/export/pdf/fonts/PdfToUnicode.h"
#include "utils/export/pdf/layout/PdfImageData.h"

namespace nolvex {
namespace {

// A Type 3 font holds the glyphs of one-byte codes.
constexpr size_t kPdfPictureGlyphsPerFont = 256;

// What tells one font file from another whatever size (or drawn-on style) it is used at: its
// names, and its header table, which holds the checksum of the whole file.
QByteArray pdfFontKey(const QRawFont& font) {
  QByteArray key = font.familyName().toUtf8();
  // The null bytes keep family and style apart, so "AB" with "C" does not give the same key as "A"
  // with "BC".
  key += '\0';
  key += font.styleName().toUtf8();
  key += '\0';
  key += font.fontTable("head");
  return key;
}

// The six capitals before the name of a subset, the same for the same glyphs of the same font
// so that a file is the same from one export to the next.
std::string pdfSubsetTag(const QByteArray& key, const std::map<quint32, QString>& glyphs) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  const auto mix = [&](std::uint8_t byte) {
    // An FNV-1a hash, which relies on unsigned multiplication wrapping around at 64 bits.
    hash ^= byte;
    hash *= 0x100000001B3ULL;
  };
  for (const char byte : key) mix(static_cast<std::uint8_t>(byte));
  // The map is sorted, so the order in which the text used the glyphs does not matter. Only glyph
  // numbers count, not their texts, and they are split into bytes by shifting, so the result is
  // the same on any machine.
  for (const auto& entry : glyphs) {
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(entry.first >> shift));
  }
  std::string tag;
  // Takes base-26 digits with the lowest first: a hash of 27 would give BBAAAA.
  for (int letter = 0; letter < 6; ++letter) {
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

// The font's name as a PDF name may hold it: its family and style without spaces or
// punctuation, e.g. "DejaVuSans-Bold".
std::string pdfPostScriptName(const QRawFont& font) {
  const auto letters = [](const QString& text) {
    std::string kept;
    for (const QChar character : text) {
      const char16_t unit = character.unicode();
      if ((unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') ||
          (unit >= '0' && unit <= '9')) {
        kept += static_cast<char>(unit);
      }
    }
    return kept;
  };
  std::string name = letters(font.familyName());
  // A family name without any ASCII letter or digit, such as one in Chinese characters, leaves
  // nothing over.
  if (name.empty()) name = "Font";
  const std::string style = letters(font.styleName());
  if (!style.empty()) name += '-' + style;
  return name;
}

PoDoFo::PdfVariant pdfInteger(double value) {
  return PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(std::lround(value)));
}

PoDoFo::PdfArray pdfBoxArray(const QRectF& box) {
  PoDoFo::PdfArray array;
  // Edges are rounded outwards so the box does not cut into a glyph: -10.2 becomes -11 and 99.1
  // becomes 100. The rectangle's top is the smaller y and so serves as PDF's lower edge.
  array.push_back(pdfInteger(std::floor(box.left())));
  array.push_back(pdfInteger(std::floor(box.top())));
  array.push_back(pdfInteger(std::ceil(box.right())));
  array.push_back(pdfInteger(std::ceil(box.bottom())));
  return array;
}

// The widths of the codes in the compact form: each run of consecutive codes as its first code
// and the array of their widths.
PoDoFo::PdfArray pdfCidWidths(const std::map<quint16, int>& widths) {
  // Widths 500, 600 and 250 for the codes 3, 4 and 9 become [3 [500 600] 9 [250]].
  PoDoFo::PdfArray array;
  PoDoFo::PdfArray run;
  // No code is -1, so the first one opens a run. As an int it can also hold 65536, the follower of
  // the last possible code.
  int next = -1;
  for (const auto& [code, width] : widths) {
    if (static_cast<int>(code) != next) {
      if (!run.empty()) array.push_back(run);
      run.clear();
      array.push_back(PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(code)));
    }
    run.push_back(PoDoFo::PdfVariant(static_cast<PoDoFo::pdf_int64>(width)));
    next = code + 1;
  }
  // The loop stores a run only when the next one begins, so the last is added here.
  if (!run.empty()) array.push_back(run);
  return array;
}

PoDoFo::PdfObject* pdfStreamObject(PoDoFo::PdfMemDocument& document, const char* data,
                                   size_t size) {
  // PDF requires streams to be indirect objects, so the document keeps the object and callers
  // refer to it by reference.
  PoDoFo::PdfObject* object = document.GetObjects().CreateObject();
  object->GetStream()->Set(data, static_cast<PoDoFo::pdf_long>(size),
                           PoDoFo::TVecFilters{PoDoFo::ePdfFilter_FlateDecode});
  return object;
}

PoDoFo::PdfObject* pdfToUnicodeObject(PoDoFo::PdfMemDocument& document,
                                      const std::map<quint16, QString>& texts, int codeBytes) {
  // The code length must be the one the font's text is written with: two bytes for Type 0 and one
  // for Type 3.
  const std::string cmap = pdfToUnicodeCMap(texts, codeBytes);
  return pdfStreamObject(document, cmap.data(), cmap.size());
}

}  // namespace

PdfPodofoFonts::PdfPodofoFonts(PoDoFo::PdfMemDocument& document,
                               const PdfLaidOutDocument& laidOut)
    : document_(document) {
  for (const PdfLaidOutPage& page : laidOut.pages) collect(page.items);
  // Sized once, before anything is filled in: codes() hands out pointers into this vector, which a
  // later resize could leave dangling.
  codes_.resize(used_.size());
  for (size_t index = 0; index < used_.size(); ++index) {
    // embedOutlines gives up before it creates an object or a code, so the pictures start from an
    // empty map.
    if (!embedOutlines(used_[index], codes_[index])) embedPictures(used_[index], codes_[index]);
  }
}

const std::map<quint32, PdfGlyphCode>* PdfPodofoFonts::codes(const QRawFont& font) const {
  // Neighbouring texts often share a font, and this saves building the key, with its font table,
  // for each of them.
  if (lastCodes_ != nullptr && font == lastFont_) return lastCodes_;
  const auto found = usedByKey_.find(pdfFontKey(font));
  // A font that was not collected has no codes, and appendPdfGlyphOperators then draws nothing for
  // its text.
  if (found == usedByKey_.end()) return nullptr;
  lastFont_ = font;
  lastCodes_ = &codes_[found->second];
  return lastCodes_;
}

const std::string& PdfPodofoFonts::name(int font) const {
  // An index that add() did not return makes at() throw, which writePdfFile reports as a failure.
  return embedded_.at(static_cast<size_t>(font)).name;
}

PoDoFo::PdfReference PdfPodofoFonts::reference(int font) const {
  return embedded_.at(static_cast<size_t>(font)).reference;
}

void PdfPodofoFonts::collect(const PdfPageItems& items) {
  for (const PdfPageItem& item : items) {
    if (const auto* text = std::get_if<PdfTextItem>(&item.value); text && text->glyphs) {
      // The key leaves out the size, so the same font at 10 and 14 points is embedded once. The
      // value offered is the index the font gets if it is new.
      const auto [found, added] = usedByKey_.try_emplace(pdfFontKey(text->glyphs->font), used_.size());
      if (added) used_.push_back(Used{text->glyphs->font, {}});
      std::map<quint32, QString>& texts = used_[found->second].texts;
      for (const PdfPlacedGlyph& glyph : text->glyphs->glyphs) {
        const auto [entry, fresh] = texts.try_emplace(glyph.glyph, glyph.text);
        // The first text that is not empty stays with the glyph, even if the glyph later stands
        // for another one.
        if (!fresh && entry->second.isEmpty()) entry->second = glyph.text;
      }
    } else if (const auto* clip = std::get_if<PdfClipItem>(&item.value)) {
      collect(clip->items);
    } else if (const auto* field = std::get_if<PdfFieldItem>(&item.value)) {
      // A field's appearance is drawn with the same glyph codes as the page, so its glyphs have to
      // be in the subset too.
      collect(field->appearance);
    }
  }
}

int PdfPodofoFonts::add(PoDoFo::PdfObject* font) {
  // Names count from 1 and indexes from 0, so index 0 is NF1. Numbering runs through the whole
  // document, which keeps names distinct on any page that uses several fonts.
  embedded_.push_back({"NF" + std::to_string(embedded_.size() + 1), font->Reference()});
  return static_cast<int>(embedded_.size() - 1);
}

bool PdfPodofoFonts::embedOutlines(const Used& used, std::map<quint32, PdfGlyphCode>& codes) {
  std::set<quint32> glyphs;
  for (const auto& entry : used.texts) glyphs.insert(entry.first);
  const std::optional<PdfFontSubset> subset = pdfFontSubset(used.font, glyphs);
  // Nothing has been added to the document yet, which the fallback to pictures depends on.
  if (!subset) return false;
  const bool trueType = subset->outlines == PdfFontSubset::Outlines::trueType;
  // Gives a name such as BBAAAA+DejaVuSans-Bold; the tag with its plus sign is how PDF marks a
  // subset.
  const std::string baseName =
      pdfSubsetTag(pdfFontKey(used.font), used.texts) + '+' + pdfPostScriptName(used.font);

  PoDoFo::PdfObject* program = pdfStreamObject(
      document_, subset->program.constData(), static_cast<size_t>(subset->program.size()));
  // A TrueType program must state its length before compression, while a CFF program names its
  // format instead.
  if (trueType) {
    program->GetDictionary().AddKey(PoDoFo::PdfName("Length1"),
                                    pdfInteger(static_cast<double>(subset->program.size())));
  } else {
    program->GetDictionary().AddKey(PoDoFo::PdfName("Subtype"), PoDoFo::PdfName("CIDFontType0C"));
  }

  PoDoFo::PdfObject* descriptor = document_.GetObjects().CreateObject("FontDescriptor");
  PoDoFo::PdfDictionary& described = descriptor->GetDictionary();
  described.AddKey(PoDoFo::PdfName("FontName"), PoDoFo::PdfName(baseName));
  // Symbolic: the glyphs are reached by code, not by a standard character set.
  const int flags = 4 | (subset->fixedPitch ? 1 : 0) | (subset->italicAngle != 0 ? 64 : 0);
  // The bits are 1 for fixed pitch, 4 for symbolic and 64 for italic, so a slanted monospaced font
  // gets 69.
  described.AddKey(PoDoFo::PdfName("Flags"), pdfInteger(flags));
  described.AddKey(PoDoFo::PdfName("FontBBox"), pdfBoxArray(subset->box));
  described.AddKey(PoDoFo::PdfName("ItalicAngle"), pdfInteger(subset->italicAngle));
  described.AddKey(PoDoFo::PdfName("Ascent"), pdfInteger(subset->ascent));
  described.AddKey(PoDoFo::PdfName("Descent"), pdfInteger(subset->descent));
  described.AddKey(PoDoFo::PdfName("CapHeight"), pdfInteger(subset->capHeight));
  // The descriptor must have a stem width, so a fixed value is written instead of a measured one.
  described.AddKey(PoDoFo::PdfName("StemV"), pdfInteger(80));
  described.AddKey(PoDoFo::PdfName(trueType ? "FontFile2" : "FontFile3"), program->Reference());

  PoDoFo::PdfObject* cidFont = document_.GetObjects().CreateObject("Font");
  PoDoFo::PdfDictionary& cid = cidFont->GetDictionary();
  cid.AddKey(PoDoFo::PdfName("Subtype"),
             PoDoFo::PdfName(trueType ? "CIDFontType2" : "CIDFontType0"));
  cid.AddKey(PoDoFo::PdfName("BaseFont"), PoDoFo::PdfName(baseName));
  PoDoFo::PdfDictionary system;
  system.AddKey(PoDoFo::PdfName("Registry"), PoDoFo::PdfString("Adobe"));
  system.AddKey(PoDoFo::PdfName("Ordering"), PoDoFo::PdfString("Identity"));
  system.AddKey(PoDoFo::PdfName("Supplement"), pdfInteger(0));
  cid.AddKey(PoDoFo::PdfName("CIDSystemInfo"), system);
  cid.AddKey(PoDoFo::PdfName("FontDescriptor"), descriptor->Reference());
  cid.AddKey(PoDoFo::PdfName("W"), pdfCidWidths(subset->widths));
  // The code is directly the glyph's number in the embedded TrueType program. The key belongs to
  // CIDFontType2 only, so CFF fonts go without it.
  if (trueType) cid.AddKey(PoDoFo::PdfName("CIDToGIDMap"), PoDoFo::PdfName("Identity"));

  std::map<quint16, QString> texts;
  // If glyphs share a code, the first one's text is kept. at() throws should the subset hold a
  // glyph that was not asked for.
  for (const auto& [glyph, code] : subset->codes) texts.try_emplace(code, used.texts.at(glyph));
  PoDoFo::PdfObject* font = document_.GetObjects().CreateObject("Font");
  PoDoFo::PdfDictionary& type0 = font->GetDictionary();
  type0.AddKey(PoDoFo::PdfName("Subtype"), PoDoFo::PdfName("Type0"));
  // For CFF outlines the PDF convention is to append the name of the encoding to the font name.
  type0.AddKey(PoDoFo::PdfName("BaseFont"),
               PoDoFo::PdfName(trueType ? baseName : baseName + "-Identity-H"));
  // Identity-H reads two bytes as one character code and uses it unchanged, which is why the glyph
  // codes below are two bytes long.
  type0.AddKey(PoDoFo::PdfName("Encoding"), PoDoFo::PdfName("Identity-H"));
  PoDoFo::PdfArray descendants;
  descendants.push_back(cidFont->Reference());
  type0.AddKey(PoDoFo::PdfName("DescendantFonts"), descendants);
  type0.AddKey(PoDoFo::PdfName("ToUnicode"), pdfToUnicodeObject(document_, texts, 2)->Reference());

  const int index = add(font);
  for (const auto& [glyph, code] : subset->codes) {
    // The width comes from the same table as the W array. The glyph writer uses it to tell where a
    // reader's pen stands, so a mismatch would misplace the glyphs that follow.
    codes.emplace(glyph, PdfGlyphCode{index, code, 2, static_cast<double>(subset->widths.at(code))});
  }
  return true;
}

void PdfPodofoFonts::embedPictures(const Used& used, std::map<quint32, PdfGlyphCode>& codes) {
  // Copied into a vector so the glyphs can be cut into slices by position: 600 glyphs make fonts
  // of 256, 256 and 88.
  const std::vector<std::pair<quint32, QString>> glyphs(used.texts.cbegin(), used.texts.cend());
  for (size_t first = 0; first < glyphs.size(); first += kPdfPictureGlyphsPerFont) {
    const size_t count = std::min(kPdfPictureGlyphsPerFont, glyphs.size() - first);
    PoDoFo::PdfObject* font = document_.GetObjects().CreateObject("Font");
    const int index = add(font);
    PoDoFo::PdfDictionary procedures;
    PoDoFo::PdfDictionary pictures;
    PoDoFo::PdfArray differences;
    // The array starts with code 0, and the names added after it take the codes 0, 1, 2 and so on,
    // so they must be pushed in code order.
    differences.push_back(pdfInteger(0));
    PoDoFo::PdfArray widths;
    QRectF box;
    std::map<quint16, QString> texts;
    for (size_t offset = 0; offset < count; ++offset) {
      const auto& [glyph, text] = glyphs[first + offset];
      const auto code = static_cast<quint16>(offset);
      const PdfGlyphPicture picture = pdfGlyphPicture(used.font, glyph);
      // The glyph's space has a thousand units to the size; d0 lets its picture keep colour.
      std::string procedure;
      // The advance has to come first in the procedure, and it must agree with the Widths entry
      // and the glyph code below; all three use the same value.
      appendPdfNumber(procedure, picture.advance);
      procedure += " 0 d0\n";
      // A glyph without a picture, such as a space may be, still gets a procedure that moves the
      // pen.
      if (picture.image) {
        const std::string pictureName = "P" + std::to_string(code);
        pictures.AddKey(PoDoFo::PdfName(pictureName),
                        newPdfImage(document_, *picture.image)->GetObject()->Reference());
        procedure += "q\n";
        // The matrix stretches the picture's unit square over its box. Here y already points up,
        // so the box's top is its lower edge and nothing is flipped.
        appendPdfNumber(procedure, picture.box.width());
        procedure += " 0 0 ";
        appendPdfNumber(procedure, picture.box.height());
        procedure += ' ';
        appendPdfNumber(procedure, picture.box.left());
        procedure += ' ';
        appendPdfNumber(procedure, picture.box.top());
        procedure += " cm\n/" + pictureName + " Do\nQ\n";
        // The first union starts from a null rectangle, which adds nothing, so the result encloses
        // just the pictures.
        box = box.united(picture.box);
      }
      const std::string glyphName = "g" + std::to_string(code);
      procedures.AddKey(PoDoFo::PdfName(glyphName),
                        pdfStreamObject(document_, procedure.data(), procedure.size())->Reference());
      differences.push_back(PoDoFo::PdfName(glyphName));
      widths.push_back(PoDoFo::PdfVariant(picture.advance));
      texts.emplace(code, text);
      codes.emplace(glyph, PdfGlyphCode{index, code, 1, picture.advance});
    }
    PoDoFo::PdfDictionary& type3 = font->GetDictionary();
    type3.AddKey(PoDoFo::PdfName("Subtype"), PoDoFo::PdfName("Type3"));
    PoDoFo::PdfArray matrix;
    // Scales a thousand glyph units to one unit of text size: an advance of 600 at size 10 moves
    // the pen by 6.
    for (const double value : {0.001, 0.0, 0.0, 0.001, 0.0, 0.0}) {
      matrix.push_back(PoDoFo::PdfVariant(value));
    }
    type3.AddKey(PoDoFo::PdfName("FontMatrix"), matrix);
    type3.AddKey(PoDoFo::PdfName("FontBBox"), pdfBoxArray(box));
    PoDoFo::PdfDictionary resources;
    resources.AddKey(PoDoFo::PdfName("XObject"), pictures);
    type3.AddKey(PoDoFo::PdfName("Resources"), resources);
    type3.AddKey(PoDoFo::PdfName("CharProcs"), procedures);
    PoDoFo::PdfDictionary encoding;
    encoding.AddKey(PoDoFo::PdfName("Type"), PoDoFo::PdfName("Encoding"));
    encoding.AddKey(PoDoFo::PdfName("Differences"), differences);
    type3.AddKey(PoDoFo::PdfName("Encoding"), encoding);
    type3.AddKey(PoDoFo::PdfName("FirstChar"), pdfInteger(0));
    // The loop condition leaves at least one glyph, so this cannot wrap below zero. A slice of 88
    // glyphs ends at code 87, which matches the 88 widths.
    type3.AddKey(PoDoFo::PdfName("LastChar"), pdfInteger(static_cast<double>(count - 1)));
    type3.AddKey(PoDoFo::PdfName("Widths"), widths);
    type3.AddKey(PoDoFo::PdfName("ToUnicode"),
                 pdfToUnicodeObject(document_, texts, 1)->Reference());
  }
}

}  // namespace nolvex
