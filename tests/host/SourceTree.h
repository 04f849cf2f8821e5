#pragma once
// Writes the files of a miniature source tree for the checks that read the application's sources.

#include <QByteArray>
#include <QString>

namespace nolvex::testing {

// Writes text to root/relative, making the folders on the way; whether it was written whole.
bool writeSource(const QString& root, const QString& relative, const QByteArray& text);

}  // namespace nolvex::testing
