#pragma once
// One value of a CSV line as spreadsheets read it back.

#include <QString>

namespace nolvex {

// A value holding a comma, a double quote, a line feed or a carriage return is enclosed in
// double quotes with each inner double quote doubled; any other value is written bare.
QString csvField(const QString& value);

}  // namespace nolvex
