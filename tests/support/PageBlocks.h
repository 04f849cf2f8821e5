#pragma once
// Page blocks the repository tests store: an id, a kind and an optional body.

#include <QString>

#include "models/page/PageBlock.h"

namespace nolvex::testing {

inline PageBlock pageBlockOf(const QString& id, PageBlockKind kind, const QString& body = {}) {
  PageBlock made;
  made.id = id;
  made.kind = kind;
  made.body = body;
  return made;
}

}  // namespace nolvex::testing
