#pragma once
// Event: a list of calls wired in a scene ({target, call: Type.Operation, arg}) plus listeners added by
// code. Calls reach their targets even on inactive objects.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/list.h"
#include "engine/core/value.h"

namespace engine {

/// One call wired in a scene file.
struct EventCall {
  ObjectRef target;
  std::string typeName;
  std::string operation;
  Value argument;
  bool operator==(const EventCall&) const = default;
};

class Event {
 public:
  Event() = default;
  // Listeners added by code belong to this event alone: a clone gets only the wired calls.
  Event(const Event& other) : calls(other.calls) {}
  Event& operator=(const Event& other) {
    calls = other.calls;
    return *this;
  }
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  /// The wired calls in order, then the listeners; an error ends only the call that raised it.
  void Invoke() const;
  int GetPersistentEventCount() const { return calls.Count(); }

  List<EventCall> calls;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine

#include "engine/core/codec.h"

namespace engine {

namespace detail {
void LoadEvent(const DataNode& node, Event& event, LoadContext& context);
}

template <>
struct Codec<Event> {
  static Value ToValue(const Event& event) {
    ValueList calls;
    for (const EventCall& call : event.calls)
      calls.push_back(ValueMap{
          {"target", call.target}, {"call", call.typeName + "." + call.operation}, {"arg", call.argument}});
    return calls;
  }
  static void FromValue(const Value&, Event&) {
    throw InvalidOperationException("An event is wired in the scene");
  }
  static void Load(const DataNode& node, Event& event, LoadContext& context) {
    detail::LoadEvent(node, event, context);
  }
  static void Remap(Event& event, const RefRemap& map) {
    for (EventCall& call : event.calls.vector()) call.target = map.Apply(call.target);
  }
};

}  // namespace engine
