#pragma once
// Writing a file the user chose so that it is replaced whole or not at all.

#include <QByteArray>
#include <QString>

#include "core/Result.h"

namespace nolvex {

// Writes the bytes beside the file and renames them over it only once all were written, so a
// failure leaves the old content (or no file) in place. The failure names the path and the
// reason.
Status writeWholeFile(const QString& path, const QByteArray& content);

}  // namespace nolvex
