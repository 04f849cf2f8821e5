#pragma once
// The line styles of a connection between two board cards, stored by name.

#include <QString>

#include "data/tables/BoardConnections.h"

namespace nolvex {

enum class BoardConnectionStyle { bezier, straight, elbow };

struct BoardConnectionStyleX {
  static QString name(BoardConnectionStyle style);
  // The value whose name equals the text exactly; any other text reads as bezier.
  static BoardConnectionStyle parse(const QString& text);
  static BoardConnectionStyle connectionStyle(const BoardConnection& connection) {
    return parse(connection.style);
  }
};

}  // namespace nolvex
