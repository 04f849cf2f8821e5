#pragma once
// The bunny's sprite atlas and sheet, loaded once per run off the main thread and shared by
// every bunny view; a failed load is kept quietly, so the views stay empty rather than retry.

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

#include "models/companion/CompanionAtlas.h"

namespace nolvex {

class CompanionAssets final : public QObject {
  Q_OBJECT

 public:
  // The loader of the built-in assets, shared for the rest of the run.
  static CompanionAssets& instance();

  CompanionAssets(QString atlasPath, QString sheetPath, QObject* parent = nullptr);
  ~CompanionAssets() override;

  // Starts both loads the first time; later calls do nothing.
  void load();
  // Both assets arrived and are usable.
  bool ready() const { return atlas_ && !sheet_.isNull(); }
  // Both loads finished, whether or not they worked.
  bool settled() const { return atlasSettled_ && sheetSettled_; }
  bool failed() const { return settled() && !ready(); }

  // None until it has loaded, or when it failed.
  std::shared_ptr<const CompanionAtlas> atlas() const { return atlas_; }
  // A null image until it has loaded, or when it failed.
  const QImage& sheet() const { return sheet_; }

 signals:
  // Once, when the second of the two loads finishes.
  void settledNow();

 private:
  void settleOne();

  QString atlasPath_;
  QString sheetPath_;
  bool started_ = false;
  bool atlasSettled_ = false;
  bool sheetSettled_ = false;
  std::shared_ptr<const CompanionAtlas> atlas_;
  QImage sheet_;
};

}  // namespace nolvex
