#pragma once
// How the outside-service gateways hand out streams: values and the end arrive through a sink,
// for as long as the caller holds the returned handle.

#include <functional>
#include <memory>
#include <utility>

namespace nolvex {

template <class T>
struct GatewaySink {
  std::function<void(T)> next;
  std::function<void()> ended;  // may be empty
};

// Keeps a started stream flowing while held; letting go of it stops the deliveries.
using GatewayStream = std::shared_ptr<void>;

// A stream that delivers one value and ends, at once.
template <class T>
GatewayStream deliverOnceAndEnd(const GatewaySink<T>& sink, T value) {
  if (sink.next) sink.next(std::move(value));
  if (sink.ended) sink.ended();
  return {};
}

// A stream that ends at once without delivering anything.
template <class T>
GatewayStream endWithoutValue(const GatewaySink<T>& sink) {
  if (sink.ended) sink.ended();
  return {};
}

}  // namespace nolvex
