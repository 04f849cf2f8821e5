#pragma once
// The ToUnicode map of an embedded font: the text each code of the font stands for, by which
// readers copy and search what it draws.

#include <QString>
#include <map>
#include <string>

namespace nolvex {

// The CMap program for codes of one or two bytes; codes without text are left out.
std::string pdfToUnicodeCMap(const std::map<quint16, QString>& texts, int codeBytes);

}  // namespace nolvex
