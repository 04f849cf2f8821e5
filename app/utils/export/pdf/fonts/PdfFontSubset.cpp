/*
 * Cuts a font down to the glyphs a document uses and gathers what a PDF font needs with it: the
 * program, the code and width of each glyph, and the metrics of the font. The needed tables are
 * taken from the Qt font and rebuilt into a HarfBuzz face, from which a subset plan is made and
 * executed. Codes follow the renumbered glyphs of the subset, while widths and metrics are read
 * from the source font. A font without usable outlines, or any failed step, gives no subset.
 */
#include "utils/export/pdf/fonts/PdfFontSubset.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstdint>
#include <memory>

#include "utils/export/pdf/fonts/PdfCffCharset.h"

namespace nolvex {
namespace {

using PdfHbFace = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
using PdfHbBlob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;

// The tables a subset is cut from: outlines, metrics and the little a reader asks of the font.
// Layout tables stay out: the text is shaped already, and their closure would only add glyphs.
constexpr const char* kPdfSubsetTables[] = {"head", "hhea", "hmtx", "maxp", "glyf",
                                            "loca", "CFF ", "post", "OS/2"};

using PdfFontTables = std::map<std::string, QByteArray>;

std::int64_t pdfTableNumber(const QByteArray& table, qsizetype at, int length, bool isSigned) {
  // A field beyond the end of a short table reads as 0 instead of failing.
  if (at < 0 || at + length > table.size()) return 0;
  std::uint32_t value = 0;
  for (int index = 0; index < length; ++index) {
    value = (value << 8) | static_cast<std::uint8_t>(table[at + index]);
  }
  if (!isSigned) return value;
  // The sign comes from the field's own width: two bytes 0xFF38 give -200.
  return length == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
}

// A face over copies of the tables, which the subsetter can list.
PdfHbFace pdfSourceFace(const PdfFontTables& tables) {
  const PdfHbFace builder(hb_face_builder_create(), hb_face_destroy);
  for (const auto& [tag, table] : tables) {
    // The blob only points at the bytes, so it gets a QByteArray of its own, which the callback
    // deletes when the last reference to the blob goes.
    auto* held = new QByteArray(table);
    const PdfHbBlob blob(
        hb_blob_create(held->constData(), static_cast<unsigned>(held->size()),
                       HB_MEMORY_MODE_READONLY, held,
                       [](void* data) { delete static_cast<QByteArray*>(data); }),
        hb_blob_destroy);
    hb_face_builder_add_table(builder.get(), hb_tag_from_string(tag.data(), 4), blob.get());
  }
  // The tables are written out as one font file and opened again; the new face holds its own
  // reference to that blob, so the locals may go.
  const PdfHbBlob whole(hb_face_reference_blob(builder.get()), hb_blob_destroy);
  return PdfHbFace(hb_face_create(whole.get(), 0), hb_face_destroy);
}

// Takes over the caller's reference and releases it on return; the result is a copy of the bytes.
QByteArray pdfBlobBytes(hb_blob_t* blob) {
  const PdfHbBlob held(blob, hb_blob_destroy);
  unsigned length = 0;
  const char* data = hb_blob_get_data(held.get(), &length);
  return QByteArray(data, static_cast<qsizetype>(length));
}

void readPdfFontMetrics(const PdfFontTables& tables, PdfFontSubset& subset) {
  const QByteArray& head = tables.at("head");
  const auto unitsPerEm = static_cast<double>(pdfTableNumber(head, 18, 2, false));
  // PDF font metrics count 1000 units to the em: an ascent of 1536 in a font of 2048 units becomes
  // 750.
  const double scale = unitsPerEm > 0 ? 1000.0 / unitsPerEm : 1.0;
  const auto scaled = [&](const QByteArray& table, qsizetype at) {
    return static_cast<double>(pdfTableNumber(table, at, 2, true)) * scale;
  };
  // Font heights grow upwards, so the rectangle's top holds the lowest y and its bottom the
  // highest.
  subset.box = QRectF(QPointF(scaled(head, 36), scaled(head, 38)),
                      QPointF(scaled(head, 40), scaled(head, 42)));
  if (const auto hhea = tables.find("hhea"); hhea != tables.end()) {
    subset.ascent = scaled(hhea->second, 4);
    subset.descent = scaled(hhea->second, 6);
  }
  // The ascent stands in for the cap height, which the OS/2 table has only from version 2 on, in
  // bytes 88 and 89.
  subset.capHeight = subset.ascent;
  if (const auto os2 = tables.find("OS/2"); os2 != tables.end()) {
    if (pdfTableNumber(os2->second, 0, 2, false) >= 2 && os2->second.size() >= 90) {
      subset.capHeight = scaled(os2->second, 88);
    }
  }
  if (const auto post = tables.find("post"); post != tables.end()) {
    // The angle is a 16.16 fixed-point number: 0xFFF40000 is -12 degrees.
    subset.italicAngle = static_cast<double>(pdfTableNumber(post->second, 4, 4, true)) / 65536.0;
    subset.fixedPitch = pdfTableNumber(post->second, 12, 4, false) != 0;
  }
}

}  // namespace

std::optional<PdfFontSubset> pdfFontSubset(const QRawFont& font, const std::set<quint32>& glyphs) {
  PdfFontTables tables;
  for (const char* tag : kPdfSubsetTables) {
    QByteArray table = font.fontTable(tag);
    if (!table.isEmpty()) tables.emplace(tag, std::move(table));
  }
  // When a font has both kinds of outlines, the TrueType ones win.
  const bool trueType = tables.count("glyf") > 0 && tables.count("loca") > 0;
  const bool cff = tables.count("CFF ") > 0;
  if ((!trueType && !cff) || tables.count("head") == 0 || tables.count("hmtx") == 0) {
    return std::nullopt;
  }
  const PdfHbFace source = pdfSourceFace(tables);
  const std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(
      hb_subset_input_create_or_fail(), hb_subset_input_destroy);
  if (!input) return std::nullopt;
  // The set belongs to the input and must not be freed here.
  hb_set_t* kept = hb_subset_input_glyph_set(input.get());
  for (const quint32 glyph : glyphs) hb_set_add(kept, glyph);
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
  // The plan owns the glyph renumbering read further down, so it has to live until the codes are
  // made.
  const std::unique_ptr<hb_subset_plan_t, decltype(&hb_subset_plan_destroy)> plan(
      hb_subset_plan_create_or_fail(source.get(), input.get()), hb_subset_plan_destroy);
  if (!plan) return std::nullopt;
  const PdfHbFace cut(hb_subset_plan_execute_or_fail(plan.get()), hb_face_destroy);
  if (!cut) return std::nullopt;

  PdfFontSubset subset;
  subset.outlines = trueType ? PdfFontSubset::Outlines::trueType : PdfFontSubset::Outlines::cff;
  std::vector<quint16> cids;
  if (trueType) {
    subset.program = pdfBlobBytes(hb_face_reference_blob(cut.get()));
  } else {
    // For CFF outlines the program is the bare table, not a whole font file. Its CIDs are read
    // after the cut, because they are looked up by the new glyph indices.
    subset.program = pdfBlobBytes(hb_face_reference_table(cut.get(), HB_TAG('C', 'F', 'F', ' ')));
    const std::optional<std::vector<quint16>> read = cffGlyphCids(subset.program);
    if (!read) return std::nullopt;
    cids = *read;
  }
  if (subset.program.isEmpty()) return std::nullopt;

  const std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> metrics(hb_font_create(source.get()),
                                                                        hb_font_destroy);
  // At this scale the advances are in thousandths of the em, as PDF widths are: 1024 of 2048 units
  // gives 500.
  hb_font_set_scale(metrics.get(), 1000, 1000);
  const hb_map_t* renumbered = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
  for (const quint32 glyph : glyphs) {
    const hb_codepoint_t index = hb_map_get(renumbered, glyph);
    // A glyph the subset did not keep gets no code and no width.
    if (index == HB_MAP_VALUE_INVALID) continue;
    if (!cids.empty() && index >= cids.size()) return std::nullopt;
    // If glyph 57 became glyph 3, its code is 3, or the CID in cids[3] when the program is
    // CID-keyed.
    const auto code = static_cast<quint16>(cids.empty() ? index : cids[index]);
    subset.codes.emplace(glyph, code);
    // Widths are stored by code, but the advance is asked for by the old index, since metrics is
    // over the source face.
    subset.widths.emplace(code, hb_font_get_glyph_h_advance(metrics.get(), glyph));
  }
  readPdfFontMetrics(tables, subset);
  return subset;
}

}  // namespace nolvex
