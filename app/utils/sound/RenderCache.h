#pragma once
// A folder of rendered sound files: renders run once each in a worker and are written safely.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/Result.h"

namespace nolvex {

// One cache folder inside the application-support folder. It is created on first use and swept
// once of the files its rule calls stale (renders of other versions). A render runs in a worker
// on plain inputs and hands back only the bytes; the main loop writes them under the final name
// plus ".part", flushed to disk, and then moves that over the final name, so a file cut short is
// never taken for a render. Requests for a file whose render is in progress wait for that render
// instead of starting another. Lives on the main thread.
class RenderCache {
 public:
  // The application-support folder, or why there is none.
  using SupportFolder = std::function<Result<QString>()>;
  // True for a file name the sweep deletes.
  using StaleRule = std::function<bool(const QString& fileName)>;
  // Runs in the worker: the complete file, or nothing when there is nothing to keep.
  using Render = std::function<QByteArray()>;
  // The path of the file, or none; called on the main thread, at once when nothing is rendered.
  using Done = std::function<void(std::optional<QString> path)>;

  RenderCache(QString folderName, SupportFolder supportFolder, StaleRule stale);
  ~RenderCache();
  RenderCache(const RenderCache&) = delete;
  RenderCache& operator=(const RenderCache&) = delete;

  // The cache folder, created when missing (also after it was removed); swept on the first
  // success.
  Result<QString> folder();

  // The file `fileName` of the folder when it holds at least `reusableFrom` bytes; otherwise
  // the file written from `render`. Empty bytes, a failed render and a failed write give none and
  // leave no file under the final name.
  void fetch(const QString& fileName, qint64 reusableFrom, Render render, Done done);

  // Deletes the entries of `folder` (not its subfolders' entries) that the rule calls stale;
  // any failure ends the sweep silently.
  static void sweep(const QString& folder, const StaleRule& stale);

 private:
  void finish(const QString& fileName, const QString& path, QByteArray bytes);

  QString folderName_;
  SupportFolder supportFolder_;
  StaleRule stale_;
  bool swept_ = false;
  QHash<QString, std::vector<Done>> waiting_;
  // Parent of the workers' watchers: a render that ends after the cache is gone reports nowhere.
  QObject watchers_;
};

// Writes the bytes to path + ".part", flushes them to disk and moves that file over `path`.
Status writeThroughPart(const QString& path, const QByteArray& bytes);

}  // namespace nolvex
