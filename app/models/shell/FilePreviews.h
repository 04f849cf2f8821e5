#pragma once
// How a file can be previewed, and the texts shown in place of one that cannot.

#include <QString>

#include "models/shell/ShellEnums.h"

namespace nolvex::FilePreviews {

// By the file's extension and its media type: source and text files as text, pictures, video,
// sound and PDF files as such; anything else none.
PreviewKind of(const QString& filePath);

// "No preview for PDF, 2 KB. It is still here, and Nolvex can still send it."
QString cannotShow(qint64 sizeBytes, const QString& filePath);

// 100 B, 2 KB, 1.0 MB.
QString sizeText(qint64 sizeBytes);

}  // namespace nolvex::FilePreviews
