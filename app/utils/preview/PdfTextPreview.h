#pragma once
// The text of a PDF as the file viewer shows it: the words of its first pages, not their layout,
// with a sentence for a scan and one for a file that cannot be read.

#include <QString>

namespace nolvex {

inline constexpr int kPdfPreviewPages = 10;

// Opens the regular file at the path and joins the text of its first ten pages, one line break
// after each page; always answers with text to show.
QString readPdfTextPreview(const QString& path);

}  // namespace nolvex
