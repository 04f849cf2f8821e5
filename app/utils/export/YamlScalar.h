#pragma once
// One value of a YAML front matter, written so that a YAML reader gives back the same text and
// no value can end its line or open a structure of its own.

#include <QString>

namespace nolvex {

// Bare unless the value holds a colon, "#", hyphen, bracket, brace or quote, a tab, a line break
// or another control character, or begins with a YAML indicator (* & ! | > % @ ` ?); then it is
// written in double quotes with backslash, double quote, line feed ("\n"), carriage return
// ("\r"), tab ("\t") and other control characters ("\xNN", "\uNNNN") escaped.
QString yamlValue(const QString& value);

}  // namespace nolvex
