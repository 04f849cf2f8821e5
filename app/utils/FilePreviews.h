#pragma once
// Texts shown in place of a file that cannot be previewed.

#include <QString>

namespace nolvex::FilePreviews {

// "No preview for PDF, 2 KB. It is still here, and Nolvex can still send it."
QString cannotShow(qint64 sizeBytes, const QString& filePath);

// 100 B, 2 KB, 1.0 MB.
QString sizeText(qint64 sizeBytes);

}  // namespace nolvex::FilePreviews
