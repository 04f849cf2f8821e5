/*
 * Reads the companion's atlas and picture in the background and keeps them for the run. load
 * starts two independent reads, which may finish in either order. Their results are stored on this
 * object's own thread, so the fields need no lock, and each handler ends in settleOne, which
 * signals once settled() holds.
 */
#include "widgets/companion/CompanionAssets.h"

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace nolvex {
namespace {

const char* const kCompanionAtlasAsset = ":/assets/companion/companion_atlas.json";
const char* const kCompanionSheetAsset = ":/assets/companion/companion_atlas.png";

Result<CompanionAtlas> readCompanionAtlas(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Result<CompanionAtlas>::failure(file.errorString());
  return CompanionAtlas::parse(file.readAll());
}

// The first frame of the picture, premultiplied for painting.
QImage readCompanionSheet(const QString& path) {
  QImage image(path);
  // A picture that could not be read is passed on as a null image, not as an error.
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

CompanionAssets& CompanionAssets::instance() {
  // Lives for the whole run, like the assets it holds.
  static auto* shared = new CompanionAssets(QString::fromLatin1(kCompanionAtlasAsset),
                                            QString::fromLatin1(kCompanionSheetAsset));
  return *shared;
}

CompanionAssets::CompanionAssets(QString atlasPath, QString sheetPath, QObject* parent)
    : QObject(parent), atlasPath_(std::move(atlasPath)), sheetPath_(std::move(sheetPath)) {}

CompanionAssets::~CompanionAssets() = default;

void CompanionAssets::load() {
  // Later calls do nothing, also after a failed read, so a failure is not tried again.
  if (started_) return;
  started_ = true;

  auto* atlasWatcher = new QFutureWatcher<Result<CompanionAtlas>>(this);
  // Connected before setFuture so that a read that ends at once is not missed.
  connect(atlasWatcher, &QFutureWatcherBase::finished, this, [this, atlasWatcher] {
    const Result<CompanionAtlas> result = atlasWatcher->result();
    atlasWatcher->deleteLater();
    // On failure atlas_ is left as it was, but the read still counts as settled, so waiting code
    // is not held up.
    if (result.ok()) atlas_ = std::make_shared<const CompanionAtlas>(result.value());
    atlasSettled_ = true;
    settleOne();
  });
  // The path is copied for the worker, which does not touch this object.
  atlasWatcher->setFuture(QtConcurrent::run(readCompanionAtlas, atlasPath_));

  auto* sheetWatcher = new QFutureWatcher<QImage>(this);
  connect(sheetWatcher, &QFutureWatcherBase::finished, this, [this, sheetWatcher] {
    sheet_ = sheetWatcher->result();
    sheetWatcher->deleteLater();
    sheetSettled_ = true;
    settleOne();
  });
  sheetWatcher->setFuture(QtConcurrent::run(readCompanionSheet, sheetPath_));
}

void CompanionAssets::settleOne() {
  if (settled()) emit settledNow();
}

}  // namespace nolvex
