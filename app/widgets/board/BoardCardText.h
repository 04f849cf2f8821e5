#pragma once
// The words a card shows for its content: a link's title and subtitle, a file's name, detail line
// and icon, and a task's title and time line.

#include <QString>
#include <optional>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

struct BoardLinkLines {
  QString title;
  // Empty when the card shows the title alone.
  QString subtitle;
};
// The label over the host, or the host over the path; the host alone for the path "/" or none.
// Text that is not a link with a host stands for its own host.
BoardLinkLines boardLinkLines(const QString& content, const QString& label);

// The last component of a path split at "/" or "\".
QString boardFileName(const QString& path);

struct BoardFileLines {
  // The file name, or "File" when the path names none.
  QString name;
  // The upper-case extension, with " · select to play" for playable audio; empty without one.
  QString detail;
  bool playable = false;
  // The icon's symbol name (for playable audio: the play icon).
  QString icon;
};
BoardFileLines boardFileLines(const QString& path);
// The icon of a file by its upper-case extension.
QString boardFileIconFor(const QString& upperExtension);

struct BoardTaskLines {
  QString title;
  bool struck = false;
  // The date and time range, or "no time yet" for a task in the tray.
  QString detail;
};
BoardTaskLines boardTaskLines(const TaskBlock& task);

inline const QString kBoardTaskGone = QStringLiteral("That task no longer exists");

}  // namespace nolvex
