#pragma once
// Which kept files the files sheet lists: the lanes outside shared spaces, a kind, a lane and a
// query over the file's name and its task's title; and how a listed file is labelled.

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "data/TrackQueries.h"
#include "models/shell/ShellEnums.h"
#include "models/task/StoredFile.h"

namespace nolvex {

struct StoredFileFilter {
  // Typed as is; trimmed and lower-cased when matched.
  QString query;
  std::optional<QString> lane;
  // PreviewKind::None is the "Other" chip: files with no preview.
  std::optional<PreviewKind> kind;
  // None: every lane is allowed.
  std::optional<QSet<QString>> allowedLanes;

  bool matches(const StoredFile& file) const;
};

// The lanes of no shared space (a blank space id counts as none); none while the lanes are not
// known or there are none.
std::optional<QSet<QString>> allowedLanesOf(const Tracks* tracks);

// The files that pass, their task's start newest first.
QList<StoredFile> storedFilesShown(const QList<StoredFile>& files, const StoredFileFilter& filter);

// One kind chip of the sheet: its label and the kind it sets (none for "Everything").
struct StoredFileKindChip {
  QString label;
  std::optional<PreviewKind> kind;
};
const QList<StoredFileKindChip>& storedFileKindChips();

// The glyph of a listed file: a microphone for any voice note, else by its extension.
QString storedFileIcon(const StoredFile& file);
// "Voice note · 2 KB · Weekly report · Jun 10".
QString storedFileSubtitle(const StoredFile& file);

}  // namespace nolvex
