/*
 * Turns file kinds or extensions into Qt name filters and runs modal dialogs that start in the
 * home folder. The methods wait for the user's answer, so done has already run when they return.
 * Cancelling is reported through the same callback, as an empty list or an empty string.
 */
#include "desktop/QtFilePicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace nolvex::plugins {

QString QtFilePicker::nameFilter(FileKind kind) {
  switch (kind) {
    case FileKind::Image:
      return QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.heic)");
    case FileKind::Audio:
      return QStringLiteral("Audio (*.mp3 *.m4a *.aac *.wav *.ogg *.flac *.opus)");
    case FileKind::Video:
      return QStringLiteral("Video (*.mp4 *.mov *.m4v *.webm *.mkv *.avi)");
    case FileKind::Any:
      // Falls through to the empty filter, with which the dialog shows files of every type.
      break;
  }
  return QString();
}

// Extensions are expected without their dot: "png" and "jpg" give "Files (*.png *.jpg)", while a
// single one is named in the label.
QString QtFilePicker::nameFilter(const QStringList& extensions) {
  if (extensions.isEmpty()) return QString();
  QStringList patterns;
  for (const QString& extension : extensions) patterns.append(QStringLiteral("*.") + extension);
  const QString kind = extensions.size() == 1 ? extensions.first().toUpper() + QStringLiteral(" file")
                                              : QStringLiteral("Files");
  return kind + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void QtFilePicker::pickFiles(FileKind kind, bool multiple,
                             std::function<void(const QStringList&)> done) {
  QWidget* parent = QApplication::activeWindow();
  const QString filter = nameFilter(kind);
  if (multiple) {
    done(QFileDialog::getOpenFileNames(parent, QString(), QDir::homePath(), filter));
    return;
  }
  const QString path = QFileDialog::getOpenFileName(parent, QString(), QDir::homePath(), filter);
  // A cancelled dialog returns an empty path; it must become an empty list, not a list holding one
  // empty string.
  done(path.isEmpty() ? QStringList() : QStringList{path});
}

void QtFilePicker::openFiles(const OpenDialogRequest& request,
                             std::function<void(const QStringList&)> done) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, QDir::homePath());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Both modes accept existing files only; they differ in how many can be chosen.
  dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  const QString filter = nameFilter(request.extensions);
  // Without extensions the dialog keeps its own default filter.
  if (!filter.isEmpty()) dialog.setNameFilter(filter);
  done(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList());
}

void QtFilePicker::saveFile(const SaveDialogRequest& request,
                            std::function<void(const QString&)> done) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, QDir::homePath());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The suffix is added when the typed name has none: with "ics", "plan" becomes "plan.ics".
  // Without an extension the name stays as typed.
  if (!request.extension.isEmpty()) {
    dialog.setNameFilter(nameFilter(QStringList{request.extension}));
    dialog.setDefaultSuffix(request.extension);
  }
  // Only the name is suggested: the folder is always the user's choice.
  dialog.selectFile(QFileInfo(request.suggestedName).fileName());
  // value(0) yields an empty string if the list is empty, where an index would be out of range.
  done(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
}

void QtFilePicker::pickFolder(std::function<void(const QString&)> done) {
  done(
      QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(), QDir::homePath()));
}

}  // namespace nolvex::plugins
