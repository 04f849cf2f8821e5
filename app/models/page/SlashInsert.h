#pragma once
// The "/" command of page-block text fields: which block kinds a typed query offers.

#include <QList>
#include <QString>
#include <optional>

#include "models/page/PageBlockKind.h"

namespace nolvex::SlashInsert {

// Up to five kinds, best first: exact slash names before prefixes before inner matches, ties by
// popularity. An empty query gives the five most popular kinds.
QList<PageBlockKind> matching(const QString& query);

// The first of matching(query), or nothing when no kind matches.
std::optional<PageBlockKind> best(const QString& query);

}  // namespace nolvex::SlashInsert
