#pragma once
// The font choices: app fonts (running text and headings) and the writing fonts of notes.

#include <QString>
#include <optional>
#include <vector>

namespace nolvex {

struct AppFont {
  QString id;
  QString label;
  std::optional<QString> family;  // running text; none means the platform's default font
  QString displayFamily;          // large headings
  QString description;
};

// The app fonts in picker order; the first is the default.
const std::vector<AppFont>& appFonts();
// The writing fonts in picker order; the first, "match", follows the app font.
const std::vector<AppFont>& writingFonts();

}  // namespace nolvex
