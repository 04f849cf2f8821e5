#pragma once
// The few fonts of the task table, in the app's body family.

#include <QFont>

namespace nolvex::TableFonts {

// Header labels: small, semi-bold, slightly spaced capitals.
QFont header();
// Cell text at the given weight.
QFont cell(QFont::Weight weight = QFont::Normal);
// Small text inside pills.
QFont pill();

}  // namespace nolvex::TableFonts
