/*
 * Chooses, orders and labels the files of the files sheet. storedFilesShown passes each file
 * through the filter and sorts what is left; the filter's lanes can come from allowedLanesOf and
 * its kind from one of the chips. The icon and subtitle depend on the file alone, not on the
 * filter.
 */
#include "models/task/StoredFileFilter.h"

#include <algorithm>

#include "models/shell/FilePreviews.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

// Each condition that is set must hold, and an unset one lets the file through. A query that is
// blank after trimming counts as unset.
bool StoredFileFilter::matches(const StoredFile& file) const {
  if (allowedLanes && !allowedLanes->contains(file.trackId)) return false;
  // The preview kind is worked out from the path; file.kind, which marks voice notes, plays no
  // part here.
  if (kind && FilePreviews::of(file.path) != *kind) return false;
  if (lane && file.trackId != *lane) return false;
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return true;
  return file.name().toLower().contains(q) || file.blockTitle.toLower().contains(q);
}

// Absent and empty mean opposite things to matches: an absent set lets every lane through, while
// an empty one, the result when all lanes lie in shared spaces, lets none through.
std::optional<QSet<QString>> allowedLanesOf(const Tracks* tracks) {
  if (!tracks || tracks->empty()) return std::nullopt;
  QSet<QString> allowed;
  for (const Track& track : *tracks) {
    if (!track.cospaceId || track.cospaceId->trimmed().isEmpty()) allowed.insert(track.id);
  }
  return allowed;
}

QList<StoredFile> storedFilesShown(const QList<StoredFile>& files, const StoredFileFilter& filter) {
  QList<StoredFile> shown;
  for (const StoredFile& file : files) {
    if (filter.matches(file)) shown.append(file);
  }
  // A stable sort keeps files with the same start, such as those of one task, in the order they
  // came.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const StoredFile& a, const StoredFile& b) { return a.start > b.start; });
  return shown;
}

const QList<StoredFileKindChip>& storedFileKindChips() {
  // An absent kind switches the kind test off, whereas PreviewKind::None is a kind of its own that
  // files must match.
  static const QList<StoredFileKindChip> chips = {
      {QStringLiteral("Everything"), std::nullopt},
      {QStringLiteral("Pictures"), PreviewKind::Image},
      {QStringLiteral("PDFs"), PreviewKind::PdfText},
      {QStringLiteral("Text & code"), PreviewKind::Text},
      {QStringLiteral("Audio"), PreviewKind::Audio},
      {QStringLiteral("Video"), PreviewKind::Video},
      {QStringLiteral("Other"), PreviewKind::None},
  };
  return chips;
}

QString storedFileIcon(const StoredFile& file) {
  if (file.kind == StoredFileKind::voiceNote) return QStringLiteral("mic");
  const QString extension = file.extension();
  static const QStringList pictures = {"png", "jpg", "jpeg", "gif", "webp"};
  static const QStringList tables = {"xls", "xlsx", "csv"};
  static const QStringList documents = {"doc", "docx", "txt", "md"};
  if (pictures.contains(extension)) return QStringLiteral("image");
  if (extension == QLatin1String("pdf")) return QStringLiteral("picture_as_pdf");
  if (tables.contains(extension)) return QStringLiteral("table_chart");
  if (documents.contains(extension)) return QStringLiteral("description");
  // Audio and video attachments also end here, as no list above names their extensions.
  return QStringLiteral("insert_drive_file");
}

QString storedFileSubtitle(const StoredFile& file) {
  const QString kind = file.kind == StoredFileKind::voiceNote ? QStringLiteral("Voice note")
                                                              : QStringLiteral("File");
  return QStringList{kind, file.sizeLabel(), file.blockTitle, formatDate(file.start)}.join(
      QStringLiteral(" · "));
}

}  // namespace nolvex
