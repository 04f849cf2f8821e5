#pragma once
// Parts of the interface loaded on demand: one load at a time per part, remembered once done.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/Result.h"
#include "core/cells/Cells.h"

namespace nolvex {

// One part loaded on demand. Its identity is its address: declare each as a static constant.
struct DeferredPart {
  const char* name;
  // Starts loading and calls done once, with a failure when the part cannot be loaded.
  std::function<void(std::function<void(const Status&)> done)> load;
};

// A load in progress or finished; every caller of the same part shares it.
class DeferredLoad {
 public:
  bool isFinished() const { return result_.has_value(); }
  // Calls fn with the outcome: now when finished, else when the load ends.
  void onFinished(std::function<void(const Status&)> fn);
  void finish(const Status& status);

 private:
  std::optional<Status> result_;
  std::vector<std::function<void(const Status&)>> waiting_;
};

class DeferredLoads {
 public:
  // The part's load in progress or done, else a new one started now.
  std::shared_ptr<DeferredLoad> load(const DeferredPart& part);
  bool isLoaded(const DeferredPart& part) const { return loaded_->count(&part) != 0; }

 private:
  using LoadTable = std::map<const DeferredPart*, std::shared_ptr<DeferredLoad>>;
  std::shared_ptr<LoadTable> loads_ = std::make_shared<LoadTable>();
  std::shared_ptr<std::set<const DeferredPart*>> loaded_ =
      std::make_shared<std::set<const DeferredPart*>>();
};

extern const Cell<std::shared_ptr<DeferredLoads>> deferredLoadsProvider;

}  // namespace nolvex
