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
      break;
  }
  return QString();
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
  done(path.isEmpty() ? QStringList() : QStringList{path});
}

void QtFilePicker::saveFile(const QString& suggestedName,
                            std::function<void(const QString&)> done) {
  // Only the name is suggested: the folder is always the user's choice.
  const QString name = QFileInfo(suggestedName).fileName();
  done(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                    QDir::home().filePath(name)));
}

void QtFilePicker::pickFolder(std::function<void(const QString&)> done) {
  done(
      QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(), QDir::homePath()));
}

}  // namespace nolvex::plugins
