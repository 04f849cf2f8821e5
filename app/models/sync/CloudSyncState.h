#pragma once
// The cloud sync progress of this device, stored as compact JSON text in the app-wide row.

#include <QDateTime>
#include <QString>
#include <optional>

namespace nolvex {

struct CloudSyncState {
  // The user switched backup off on this device.
  bool off = false;
  // The account the progress below belongs to.
  std::optional<QString> uid;
  // The service's position after the last pulled page, sent back as "since".
  qint64 cursor = 0;
  // Push mark: the (updated_at, id) of the last row read in completed push batches. Rows at or
  // before the pair have been pushed; `pushedId` is none when no batch has completed in this
  // mark's second yet.
  qint64 pushedTo = 0;
  std::optional<QString> pushedId;
  // When the last pass without failure began, in microseconds since the epoch; written as local
  // time.
  std::optional<qint64> lastAt;
  // The last pass stopped pushing because the account's space is full.
  bool full = false;

  // {"off":true}? {"uid"}? "cursor", "pushedTo", {"pushedId"}? {"lastAt"}? {"full":true}?
  QString encode() const;
  // None, blank or unreadable text gives the default state; never throws.
  static CloudSyncState decode(const std::optional<QString>& text);
  CloudSyncState copyWith(std::optional<qint64> newCursor = std::nullopt,
                          std::optional<bool> newOff = std::nullopt,
                          std::optional<qint64> newPushedTo = std::nullopt) const;

  // `lastAt` as a local date-time (milliseconds), for display.
  std::optional<QDateTime> lastAtTime() const;
  // The fields by which a pass's progress is judged (`off` and `lastAt` excluded).
  bool sameProgress(const CloudSyncState& other) const;

  bool operator==(const CloudSyncState&) const = default;
};

// Local "YYYY-MM-DDTHH:MM:SS.mmm", then three more digits when the microseconds are not zero.
QString writeLocalMicros(qint64 micros);
// The instant of ISO-8601 text in microseconds since the epoch (local time unless it names a
// zone).
std::optional<qint64> readLocalMicros(const QString& text);

}  // namespace nolvex
