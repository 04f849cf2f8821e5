/*
 * Gives the dialog tests a shown window and writes their rows straight to the database. Each write
 * is wrapped in an expectation, so a failed one marks the test as failed but still returns the
 * row. Times are counted from the test clock, which keeps starts and dates repeatable.
 */
#include "FiltersFixture.h"

#include "core/Ids.h"
#include "models/task/FreshTask.h"
#include "theme/ThemeCells.h"

namespace nolvex::testing {

FiltersFixture::FiltersFixture() : window_(std::make_unique<QWidget>()) {
  // The dialogs read the theme; the online catalogue is never fetched in tests.
  container().overrideWith(remoteThemesFetchProvider,
                           RemoteThemesFetch([](auto done) { done({}); }));
  window_->resize(1000, 800);
  window_->show();
}

TaskBlock FiltersFixture::task(const QString& title, double hours,
                               const std::function<void(TaskBlock&)>& adjust) {
  // Fractions and negative hours work: 0.5 starts 1800 seconds from now, and -3 gives a task that
  // ran from three to two hours ago, as the length is fixed at one hour.
  const QDateTime start = clock().now().addSecs(static_cast<qint64>(hours * 3600));
  TaskBlock row = freshTask({.id = newId(),
                             .start = start,
                             .end = start.addSecs(3600),
                             .trackId = QStringLiteral("default"),
                             .at = clock().now()});
  row.title = title;
  row.colorValue = 0xFF4C8BF5;
  row.historyJson = QStringLiteral("[]");
  // Runs after the defaults are set, so it can replace any of them. The check is needed because
  // calling an empty std::function throws.
  if (adjust) adjust(row);
  EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
  return row;
}

Track FiltersFixture::lane(const QString& id, const QString& name, qint64 position) {
  Track row;
  row.id = id;
  row.name = name;
  row.position = position;
  row.createdAt = clock().now();
  EXPECT_TRUE(db().upsertTrack(row.toCompanion()));
  return row;
}

DialogLayer* FiltersFixture::topLayer() const {
  DialogLayer* top = nullptr;
  // Later children lie above earlier ones, so the last match is the topmost. A layer that is
  // closing can still be a child of the window, and skipping it lets a test look right after a
  // dismiss.
  for (auto* layer : window_->findChildren<DialogLayer*>(Qt::FindDirectChildrenOnly)) {
    if (!layer->isClosing()) top = layer;
  }
  return top;
}

}  // namespace nolvex::testing
