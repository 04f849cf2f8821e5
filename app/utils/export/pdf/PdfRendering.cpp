/*
 * Runs layout and writing as one step in which exceptions become failed results, either on the
 * calling thread or on Qt's thread pool.
 */
#include "utils/export/pdf/PdfRendering.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "utils/export/pdf/PdfFileWriter.h"
#include "utils/export/pdf/layout/PdfDocumentLayout.h"

namespace nolvex {

Result<QByteArray> renderPdf(const PdfContent& content) {
  try {
    return writePdfFile(layoutPdfContent(content));
  } catch (const std::exception& error) {
    return Result<QByteArray>::failure(
        QStringLiteral("Could not lay out the PDF: %1").arg(QString::fromUtf8(error.what())));
  } catch (...) {
    return Result<QByteArray>::failure(QStringLiteral("Could not lay out the PDF"));
  }
}

QFuture<Result<QByteArray>> renderPdfInBackground(PdfContent content) {
  // The lambda owns the content, so the caller need not keep anything alive while the work runs.
  return QtConcurrent::run([content = std::move(content)] { return renderPdf(content); });
}

}  // namespace nolvex
