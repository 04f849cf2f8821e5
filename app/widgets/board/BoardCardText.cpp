/*
 * Turns stored content into the short strings a card displays, without touching files or the
 * network. Links, files and tasks each have their own function returning a small struct. Blank
 * input falls back to a fixed word for files and tasks, while a link falls back to its own trimmed
 * text.
 */
#include "widgets/board/BoardCardText.h"

#include <QUrl>

#include "models/task/TaskBlockX.h"
#include "theme/MediaFileKinds.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

// Without a label, a link with path /docs shows its host over /docs; with the label Guide it shows
// Guide over the host. A label equal to the host counts as no label. Plain text such as "buy milk"
// has no host, so it becomes the title with an empty subtitle.
BoardLinkLines boardLinkLines(const QString& content, const QString& label) {
  const QUrl uri(content.trimmed(), QUrl::StrictMode);
  const bool hasHost = uri.isValid() && !uri.host().isEmpty();
  const QString host = hasHost ? uri.host() : content.trimmed();
  const QString title = label.trimmed().isEmpty() ? host : label.trimmed();
  const QString path = hasHost ? uri.path() : QString();
  const QString pathPart = (path.isEmpty() || path == QStringLiteral("/")) ? QString() : path;
  return {title, title == host ? pathPart : host};
}

QString boardFileName(const QString& path) {
  // lastIndexOf gives -1 when a separator is absent; if both are, mid(0) returns the whole path. A
  // trailing separator gives an empty name.
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

QString boardFileIconFor(const QString& upperExtension) {
  struct Row {
    const char* extensions[3];
    const char* icon;
  };
  static const Row kFileIconRows[] = {
      {{"PDF"}, "picture_as_pdf"},
      {{"DOC", "DOCX"}, "description"},
      {{"XLS", "XLSX", "CSV"}, "table_chart"},
      {{"ZIP", "RAR", "7Z"}, "folder_zip"},
      {{"MP4", "MOV", "AVI"}, "movie"},
  };
  for (const Row& row : kFileIconRows) {
    for (const char* extension : row.extensions) {
      // Rows with fewer than three extensions are padded with null pointers, hence the check
      // before comparing.
      if (extension && upperExtension == QLatin1String(extension)) {
        return QString::fromLatin1(row.icon);
      }
    }
  }
  return QStringLiteral("insert_drive_file");
}

BoardFileLines boardFileLines(const QString& path) {
  BoardFileLines lines;
  const QString name = boardFileName(path);
  lines.name = name.isEmpty() ? QStringLiteral("File") : name;
  // Searched in the name, so a dot in a folder does not count. "a.tar.gz" gives GZ, and "notes."
  // gives an empty extension and so no detail line.
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString extension = dot >= 0 ? name.mid(dot + 1).toUpper() : QString();
  lines.playable = isPlayableAudio(path);
  lines.icon = lines.playable ? QStringLiteral("play_circle") : boardFileIconFor(extension);
  if (!extension.isEmpty()) {
    lines.detail = lines.playable ? extension + QStringLiteral(" · select to play") : extension;
  }
  return lines;
}

BoardTaskLines boardTaskLines(const TaskBlock& task) {
  BoardTaskLines lines;
  lines.title = task.title.trimmed().isEmpty() ? QStringLiteral("(untitled)") : task.title;
  lines.struck = TaskBlockX::blockState(task) == BlockState::completed;
  lines.detail = task.unscheduled ? QStringLiteral("no time yet")
                                  : formatDate(task.start) + QStringLiteral(" · ") +
                                        formatTimeRange(task.start, task.end);
  return lines;
}

}  // namespace nolvex
