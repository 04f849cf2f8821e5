/*
 * Builds the PDF in memory from laid-out pages and returns its bytes, or a failure with a message.
 * Fonts are embedded before the first page is written, because the page operators need the glyph
 * codes this yields. Each page then gets its content stream and after that its form fields, which
 * may move the shared resources on to another canvas. The outline follows once the pages exist,
 * and the metadata is removed just before the document is serialized.
 */
#include "utils/export/pdf/PdfFileWriter.h"

#include <podofo/podofo.h>

#include <exception>

#include "utils/export/pdf/PdfContentStream.h"
#include "utils/export/pdf/PdfPodofoFields.h"
#include "utils/export/pdf/PdfPodofoFonts.h"
#include "utils/export/pdf/PdfPodofoOutline.h"
#include "utils/export/pdf/PdfPodofoResources.h"
#include "utils/export/pdf/layout/PdfOverloaded.h"
#include "utils/export/pdf/layout/PdfPageItems.h"

namespace nolvex {
namespace {

// The pointers lead into the laid-out document, which must outlive the list. Fields inside clips
// are found too, since the content stream leaves them out at any depth.
void collectPdfFields(const PdfPageItems& items, std::vector<const PdfFieldItem*>& fields) {
  for (const PdfPageItem& item : items) {
    if (const auto* field = std::get_if<PdfFieldItem>(&item.value)) fields.push_back(field);
    if (const auto* clip = std::get_if<PdfClipItem>(&item.value))
      collectPdfFields(clip->items, fields);
  }
}

// The document carries no metadata: the library's own entries go.
void removePdfMetadata(PoDoFo::PdfMemDocument& document) {
  PoDoFo::PdfDictionary& info = document.GetInfo()->GetObject()->GetDictionary();
  for (const char* key : {"Producer", "CreationDate", "ModDate", "Creator", "Author", "Title"}) {
    info.RemoveKey(PoDoFo::PdfName(key));
  }
}

QByteArray serializedPdf(PoDoFo::PdfMemDocument& document) {
  PoDoFo::PdfRefCountedBuffer buffer;
  PoDoFo::PdfOutputDevice device(&buffer);
  document.Write(&device);
  // The bytes are copied, as the buffer goes away on return.
  return QByteArray(buffer.GetBuffer(), static_cast<qsizetype>(device.GetLength()));
}

QByteArray writtenPdf(const PdfLaidOutDocument& laidOut) {
  PoDoFo::PdfMemDocument document;
  // Opacity states need at least PDF 1.4, which brought in transparency.
  document.SetPdfVersion(PoDoFo::ePdfVersion_1_4);
  const PdfPodofoFonts embedded(document, laidOut);
  PdfPodofoResources resources(document, embedded);
  PdfPodofoForm form(document, resources);
  const PoDoFo::TVecFilters flate{PoDoFo::ePdfFilter_FlateDecode};
  for (const PdfLaidOutPage& laidOutPage : laidOut.pages) {
    // The page pointer is used only until the next page is made.
    PoDoFo::PdfPage* page =
        document.CreatePage(PoDoFo::PdfRect(0, 0, laidOutPage.width, laidOutPage.height));
    // Names handed out while the content is written are registered with this page, so this has to
    // come before pdfContentStream.
    resources.beginCanvas(page);
    const std::string content = pdfContentStream(laidOutPage.items, laidOutPage.height, resources);
    page->GetContentsForAppending()->GetStream()->Set(
        content.data(), static_cast<PoDoFo::pdf_long>(content.size()), flate);
    std::vector<const PdfFieldItem*> fields;
    collectPdfFields(laidOutPage.items, fields);
    for (const PdfFieldItem* field : fields) form.addField(page, laidOutPage.height, *field);
  }
  addPdfOutline(document, laidOut);
  removePdfMetadata(document);
  return serializedPdf(document);
}

}  // namespace

Result<QByteArray> writePdfFile(const PdfLaidOutDocument& document) {
  // The static initialiser runs once, on the first call, and silences the library's logging for
  // the whole process.
  static const bool quiet = [] {
    PoDoFo::PdfError::EnableLogging(false);
    PoDoFo::PdfError::EnableDebug(false);
    return true;
  }();
  (void)quiet;
  try {
    return Result<QByteArray>::success(writtenPdf(document));
  } catch (const PoDoFo::PdfError& error) {
    const char* message = PoDoFo::PdfError::ErrorMessage(error.GetError());
    return Result<QByteArray>::failure(QStringLiteral("Could not write the PDF: %1")
                                           .arg(QString::fromUtf8(message ? message : "")));
  } catch (const std::exception& error) {
    // Also catches what the standard containers throw, such as a failed at() in the font tables.
    return Result<QByteArray>::failure(
        QStringLiteral("Could not write the PDF: %1").arg(QString::fromUtf8(error.what())));
  }
}

}  // namespace nolvex
