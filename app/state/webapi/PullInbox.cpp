#include "state/webapi/PullInbox.h"

#include <QSet>
#include <QStringList>
#include <exception>
#include <variant>

#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "state/webapi/NolvexApi.h"

namespace nolvex {

namespace {

// Adopts what is new among the items into adopted and fills the ids to remember and to
// acknowledge; answers the repository's error, which ends the walk.
Status adoptNewItems(TaskRepository& repository, const QList<InboxItem>& items,
                     QList<InboxDelivery>& adopted, QStringList& remembered,
                     QStringList& acknowledged) {
  auto stored = repository.imports().inboxAdopted();
  if (!stored) return Status::failure(stored.error());
  const QSet<QString> adoptedIds(stored->cbegin(), stored->cend());
  for (const InboxItem& item : items) {
    if (adoptedIds.contains(item.id)) {
      acknowledged << item.id;
      continue;
    }
    const std::optional<InboxDelivery> delivery = InboxDelivery::from(item);
    if (!delivery) continue;
    auto made = repository.imports().adoptDelivery(*delivery);
    if (!made) return Status::failure(made.error());
    if (!*made) {
      // A form answer whose collection cannot take rows would fail the same way at every poll.
      if (std::holds_alternative<FormResponse>(delivery->kind)) {
        remembered << item.id;
        acknowledged << item.id;
      }
      continue;
    }
    adopted << *delivery;
    remembered << item.id;
    acknowledged << item.id;
  }
  return Status::success();
}

}  // namespace

void pullInbox(std::shared_ptr<NolvexApi> api, std::shared_ptr<TaskRepository> repository,
               std::function<void(PulledInbox)> done) {
  if (!api || !repository) {
    done(PulledInbox::success({}));
    return;
  }
  // The answer holds the client only weakly: a request must not keep alive the client (and the
  // connection) it came from.
  api->inbox([client = std::weak_ptr<NolvexApi>(api), repository,
              done = std::move(done)](std::optional<QList<InboxItem>> items) {
    if (!items || items->isEmpty()) {
      done(PulledInbox::success({}));
      return;
    }
    QList<InboxDelivery> adopted;
    QStringList remembered;
    QStringList acknowledged;
    Status walked = Status::success();
    try {
      walked = adoptNewItems(*repository, *items, adopted, remembered, acknowledged);
    } catch (const std::exception& error) {
      walked = Status::failure(QString::fromUtf8(error.what()));
    }
    // What was made before an error is remembered all the same, so it is never made twice.
    if (!remembered.isEmpty()) {
      if (Status kept = repository->imports().rememberAdopted(remembered); !kept) {
        done(PulledInbox::failure(kept.error()));
        return;
      }
    }
    if (!walked) {
      done(PulledInbox::failure(walked.error()));
      return;
    }
    if (const auto api = client.lock(); api && !acknowledged.isEmpty()) {
      api->acknowledge(acknowledged, [](bool) {});
    }
    done(PulledInbox::success(std::move(adopted)));
  });
}

}  // namespace nolvex
