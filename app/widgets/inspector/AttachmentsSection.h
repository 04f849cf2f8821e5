#pragma once
// The task's attached files: one line per path that reveals the file or says it is missing, a
// cross that detaches it, and "Add file", which keeps copies of picked files and hands the owner
// the whole new list.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace nolvex {

class Container;

using AttachmentsChange = std::function<void(const QStringList& paths)>;

class AttachmentsSection final : public QWidget {
  Q_OBJECT

 public:
  AttachmentsSection(Container& container, QStringList paths, AttachmentsChange onChange,
                     QString ownerId, QWidget* parent = nullptr);

  // As wide as the utilities row lets it be, so names are not cut short beside other sections.
  QSize sizeHint() const override;

  // The owner's current list; the lines follow it.
  void setPaths(const QStringList& paths);
  const QStringList& paths() const { return *paths_; }

  // Picks files, keeps a copy of each in pick order on a worker, then hands the owner the list
  // held at that moment followed by the kept paths, once; also when the section is gone by then.
  void _addFiles();

  // The file-kind glyph by the text after the last "." (the whole path without one).
  static QString _iconFor(const QString& path);
  // The text after the last "/" or "\" (the whole path without either).
  static QString shownName(const QString& path);
  // What a line says under the name when its file is gone; none while the file is there.
  static std::optional<QString> missingText(const QString& path);

 private:
  void rebuildLines();
  void detach(int index);

  Container& container_;
  // Shared with copies under way, which hand over the list held when they finish.
  std::shared_ptr<QStringList> paths_;
  AttachmentsChange onChange_;
  QString ownerId_;
  QVBoxLayout* lines_;
};

}  // namespace nolvex
