#pragma once
// The task ids a frozen saved selection stores: a JSON list of id texts, in the order saved.

#include <QString>
#include <QStringList>
#include <optional>

namespace nolvex {

// The compact JSON list of the ids, in the order given.
QString encodeSelectionIds(const QStringList& ids);
// The ids of a stored list; none for text that is not JSON, not a list, or a list holding anything
// but texts. Never throws.
std::optional<QStringList> decodeSelectionIds(const QString& json);

}  // namespace nolvex
