#pragma once
// One fetch of the web API's inbox: new deliveries adopted into the planner, their ids remembered,
// then acknowledged to the service.

#include <QList>
#include <functional>
#include <memory>

#include "core/Result.h"
#include "models/inbox/InboxDelivery.h"

namespace nolvex {

class NolvexApi;
class TaskRepository;

using PulledInbox = Result<QList<InboxDelivery>>;

// Answers the deliveries adopted in this call, in inbox order, or the repository's error (then
// nothing is acknowledged). Items already adopted are only acknowledged again; items that cannot
// be read or made stay in the inbox for the next call, but a form answer that cannot be placed is
// remembered and acknowledged, so that it does not come back at every call.
void pullInbox(std::shared_ptr<NolvexApi> api, std::shared_ptr<TaskRepository> repository,
               std::function<void(PulledInbox)> done);

}  // namespace nolvex
