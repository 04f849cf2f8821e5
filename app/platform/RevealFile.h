#pragma once
// Shows a file in the desktop's file browser.

#include <QString>

namespace nolvex {

// Asks the file manager over the session bus to show the file selected; when no file manager
// answers there, opens the file's folder with the desktop's opener (an argument list, never a
// shell line). False when the file does not exist or neither could be asked.
bool revealFile(const QString& filePath);

}  // namespace nolvex
