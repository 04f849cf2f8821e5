#pragma once
// Writing a file the user chose so that it is replaced whole or not at all.

#include <QIODevice>
#include <QString>
#include <functional>

#include "core/Result.h"

namespace nolvex {

// Lets `write` put the content into a file beside the path as it is made, and renames that file
// over the path only once all was written, so a failure leaves the old content (or no file) in
// place. A failure to open or rename names the path and the reason; a failure of `write` is
// answered as it is.
Status writeWholeFile(const QString& path, const std::function<Status(QIODevice& file)>& write);

}  // namespace nolvex
