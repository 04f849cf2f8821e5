/*
 * Turns a PDF into plain text with Poppler and answers every handled failure with a fixed
 * sentence. readPdfTextPreview wraps pdfTextOf, so a std::exception thrown while reading ends in
 * the same sentence as a missing or locked file.
 */
#include "utils/preview/PdfTextPreview.h"

#include <poppler-qt6.h>

#include <QFileInfo>
#include <QRectF>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <memory>

namespace nolvex {
namespace {

const QString kPdfUnreadable = QStringLiteral("That PDF could not be read.");
const QString kPdfScan = QString::fromUtf8(
    "No text in this one \u2014 it is probably a scan. Attach it to Nolvex with the paperclip and "
    "a model that can see will read it.");

// A damaged file is answered with one sentence; the reader's own complaints about it stay quiet.
void silencePdfReaderOnce() {
  // A local static is initialised once, even when several threads arrive together, so Poppler's
  // global handler is set a single time.
  static const bool silenced = [] {
    Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    return true;
  }();
  static_cast<void>(silenced);
}

QString pdfTextOf(const QString& path) {
  if (!QFileInfo(path).isFile()) return kPdfUnreadable;
  silencePdfReaderOnce();
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  // A document that needs a password can load and still be locked, so testing for null alone would
  // let it through.
  if (!document || document->isLocked()) return kPdfUnreadable;
  const int pages = document->numPages();
  if (pages <= 0) return kPdfUnreadable;
  QString text;
  for (int index = 0; index < std::min(pages, kPdfPreviewPages); ++index) {
    const std::unique_ptr<Poppler::Page> page = document->page(index);
    if (!page) return kPdfUnreadable;
    // The whole page's text keeps the blanks between words; it is the page's one text element.
    const QString pageText = page->text(QRectF());
    if (!pageText.trimmed().isEmpty()) text += pageText;
    text += u'\n';
  }
  // Pages without text leave only line breaks, so trimming makes a scan come out empty. The page
  // note has to follow this test, or a 12-page scan would no longer count as empty.
  text = text.trimmed();
  if (text.isEmpty()) text = kPdfScan;
  if (pages > kPdfPreviewPages) {
    text += QString::fromUtf8("\n\n\u2026 (first %1 of %2 pages)").arg(kPdfPreviewPages).arg(pages);
  }
  return text;
}

}  // namespace

QString readPdfTextPreview(const QString& path) {
  try {
    return pdfTextOf(path);
  } catch (const std::exception&) {
    return kPdfUnreadable;
  }
}

}  // namespace nolvex
