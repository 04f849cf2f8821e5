#pragma once
// The bookkeeping of the inbox: the sentence about newly adopted deliveries, and the stored list
// of the ids already adopted (the last 500, oldest first).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/inbox/InboxDelivery.h"

namespace nolvex::InboxDeliveries {

inline constexpr int kKeptIds = 500;

// "Ana and Ben filled in Signup. \"Call the bank\" arrived from Shortcuts."; none for no
// deliveries.
std::optional<QString> arrived(const QList<InboxDelivery>& deliveries);
// The old ids followed by each new one not among them, only the last 500, as JSON text.
QString encodeAdopted(const QStringList& old, const QStringList& added);
// The stored ids; anything unreadable gives none, members that are not texts are dropped.
QStringList decodeAdopted(const std::optional<QString>& text);

}  // namespace nolvex::InboxDeliveries
