#pragma once
// Shows a part loaded on demand once its load is done: a small progress ring before, a retry
// button after a failure; and openDeferred, which loads a part before an action that needs it.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "state/shell/DeferredLoads.h"

class QStackedLayout;

namespace nolvex {

class Container;

class DeferredView final : public QWidget {
  Q_OBJECT

 public:
  using Builder = std::function<QWidget*(QWidget* parent)>;

  DeferredView(Container& container, const DeferredPart& part, Builder builder,
               QWidget* parent = nullptr);

  bool isReady() const { return ready_; }
  bool hasError() const { return error_.has_value(); }
  // Clears the error and loads afresh, as the retry button does.
  void retry();

 private:
  void fetch();
  void showState();

  std::shared_ptr<DeferredLoads> loads_;
  const DeferredPart& part_;
  Builder builder_;
  bool ready_;
  std::optional<QString> error_;
  QStackedLayout* stack_;
  QWidget* progress_;
  QWidget* retry_;
  QWidget* content_ = nullptr;
};

// Loads the part, then runs action while context still exists; on a failure the action does
// not run and onFailed gets the error. A failed load is dropped so the next request loads afresh.
void openDeferred(Container& container, QWidget* context, const DeferredPart& part,
                  std::function<void()> action,
                  std::function<void(const QString& error)> onFailed = {});

}  // namespace nolvex
