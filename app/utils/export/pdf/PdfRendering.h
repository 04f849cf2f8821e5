#pragma once
// A document from its element tree to the bytes of its file, at once or on a worker thread.

#include <QByteArray>
#include <QFuture>

#include "core/Result.h"

namespace nolvex {

struct PdfContent;

// Lays the content out and writes the file; any failure comes back as an error.
Result<QByteArray> renderPdf(const PdfContent& content);

// The same on a worker thread; the content is the worker's own from here on, so its paint
// callbacks run there.
QFuture<Result<QByteArray>> renderPdfInBackground(PdfContent content);

}  // namespace nolvex
