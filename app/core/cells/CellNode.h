#pragma once
// Base of every live cell instance: change signal, holders, dependencies and disposers.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "core/cells/CellId.h"

namespace nolvex {

class Container;

class CellNode : public QObject {
  Q_OBJECT

 public:
  CellNode(Container& container, CellId id, const char* name, bool autoDispose);
  ~CellNode() override;

  Container& container() const { return container_; }
  const CellId& id() const { return id_; }
  const char* name() const { return name_; }
  bool autoDispose() const { return autoDispose_; }

  // Listeners and dependent cells hold a node; an auto-dispose node with no holder is dropped
  // at the next turn of the event loop.
  void retain();
  void release();
  int holders() const { return holders_; }

  void addDependency(CellNode* dependency);
  void addDisposer(std::function<void()> disposer);

  // Recomputes the cell from its factory (a dependency changed, or someone asked).
  virtual void rebuild() = 0;

 signals:
  void changed();

 protected:
  // Runs the disposers and lets go of the dependencies of the previous build.
  void tearDown();

 private:
  Container& container_;
  CellId id_;
  const char* name_;
  bool autoDispose_;
  int holders_ = 0;
  std::vector<QPointer<CellNode>> dependencies_;
  std::vector<QMetaObject::Connection> dependencyConnections_;
  std::vector<std::function<void()>> disposers_;
};

}  // namespace nolvex
