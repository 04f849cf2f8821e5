#pragma once
// One result of the search over everything: a task, pin, daily note, board note or attachment.

#include <QDateTime>
#include <QString>
#include <optional>

namespace nolvex {

enum class SearchHitKind { task, pin, dailyNote, boardNote, attachment };

struct SearchHit {
  SearchHitKind kind = SearchHitKind::task;
  // The line shown first.
  QString title;
  // The second line: a snippet, or where the thing lives.
  std::optional<QString> text;
  // The task that owns the hit; none for pins, daily notes and notes on the moodboard.
  std::optional<QString> id;
  // The day of a daily note.
  std::optional<QDateTime> date;

  bool operator==(const SearchHit&) const = default;
};

}  // namespace nolvex
