/*
 * Turns a source that pushes values over time into a cell with a loading, data or error state. The
 * first read runs the factory with an Emitter tied to that build; what it emits goes through
 * deliver, which stores the state and signals the change. A rebuild raises the generation, which
 * cuts off the emitters of earlier builds.
 */
#pragma once
// Stream cells: a factory starts a source that pushes values or an error through an Emitter.

#include <QPointer>
#include <functional>

#include "core/cells/AsyncValue.h"
#include "core/cells/CellNode.h"
#include "core/cells/Ref.h"
#include "core/cells/ValueCell.h"

namespace nolvex {

template <class T>
class StreamNode;

// Hands values to the stream cell of one build; once that build is gone, emissions are ignored.
template <class T>
class Emitter {
 public:
  Emitter(StreamNode<T>* node, quint64 generation) : node_(node), generation_(generation) {}

  void value(T v) const {
    if (active()) node_->deliver(AsyncValue<T>::data(std::move(v)));
  }
  void error(QString message) const {
    // A source that gave 5 and then fails leaves the cell in Error with 5 still readable.
    if (active())
      node_->deliver(AsyncValue<T>::failure(std::move(message), node_->previousValue()));
  }
  bool active() const { return node_ && node_->generation() == generation_; }

 private:
  QPointer<StreamNode<T>> node_;
  quint64 generation_;
};

template <class T>
class StreamNode final : public CellNode {
 public:
  using Factory = std::function<void(Ref&, Emitter<T>)>;

  StreamNode(Container& container, CellId id, const char* name, bool autoDispose, Factory factory)
      : CellNode(container, std::move(id), name, autoDispose), factory_(std::move(factory)) {}
  ~StreamNode() override {
    // Raised before the teardown so that a value emitted by a disposer is ignored; the emitter's
    // QPointer isn't null yet at this point.
    ++generation_;
    tearDown();
  }

  const AsyncValue<T>& get() {
    if (!started_) start();
    return state_;
  }

  void rebuild() override {
    // Set before start, because the factory may deliver at once and loading must not overwrite its
    // value.
    state_ = AsyncValue<T>::loading(state_.optional());
    start();
    emit changed();
  }

  quint64 generation() const { return generation_; }
  std::optional<T> previousValue() const { return state_.optional(); }

  void deliver(AsyncValue<T> next) {
    state_ = std::move(next);
    emit changed();
  }

 private:
  void start() {
    // Set first: a factory that delivers at once signals listeners, whose read comes back to get()
    // and must not start a second build.
    started_ = true;
    tearDown();
    // The first build gets 1; once a rebuild raises this to 2, an emitter holding 1 is inactive.
    ++generation_;
    Ref ref(container(), *this);
    factory_(ref, Emitter<T>(this, generation_));
  }

  Factory factory_;
  AsyncValue<T> state_ = AsyncValue<T>::loading();
  quint64 generation_ = 0;
  bool started_ = false;
};

template <class T>
class StreamCell {
 public:
  using Value = AsyncValue<T>;
  using Node = StreamNode<T>;
  using Factory = typename Node::Factory;
  static constexpr bool kSettable = false;

  StreamCell(const char* name, Factory factory, CellOptions options = {})
      : name_(name), factory_(std::move(factory)), options_(options), id_{this, {}} {}
  StreamCell(const char* name, Factory factory, CellOptions options, CellId id)
      : name_(name), factory_(std::move(factory)), options_(options), id_(std::move(id)) {}

  const char* name() const { return name_; }
  const CellId& id() const { return id_; }
  const CellOptions& options() const { return options_; }
  const Factory& factory() const { return factory_; }

  static const AsyncValue<T>& valueOf(Node& node) { return node.get(); }
  // Overriding a stream cell with a value makes it deliver that value at once.
  static Factory constant(T value) {
    return [value = std::move(value)](Ref&, Emitter<T> out) { out.value(value); };
  }

 private:
  const char* name_;
  Factory factory_;
  CellOptions options_;
  CellId id_;
};

}  // namespace nolvex
