#pragma once
// Object, the base of everything a script can hold a `Ref` to, and the table that makes refs safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class TypeInfo;

namespace detail {

/// One entry of the object table. A slot is reused after its object dies, under a new generation, so a
/// stale `Ref` can never reach the newcomer.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

/// Every live object, by slot. Slot 0 stays empty: it is what an unset `Ref` points at.
class ObjectTable {
 public:
  static ObjectTable& instance() { return table_; }

  uint32_t Add(Object* object);
  /// Ends the object's slot: every `Ref` to it tests false from now on. Does nothing when the slot
  /// already belongs to another object.
  void Remove(uint32_t index, const Object* object);

  Object* Get(uint32_t index, uint32_t generation) const {
    const ObjectSlot& slot = slots_[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  uint32_t GenerationOf(uint32_t index) const { return slots_[index].generation; }

 private:
  ObjectTable() : slots_(1) { slots_[0].generation = 0; }
  static ObjectTable table_;  // no object exists before main, so its start-up order is free
  std::vector<ObjectSlot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace detail

/// The base of game objects, components and assets.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The object's name; a component answers with its game object's.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string_view name) { name_ = name; }

  /// Unique for the life of the process, never reused.
  int GetInstanceID() const { return instanceId_; }

  /// The registered type of this object, or nullptr for an unregistered one.
  virtual const TypeInfo* type() const { return nullptr; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return detail::ObjectTable::instance().GenerationOf(slot_); }

  /// True from the moment the object's destruction takes effect; its refs test false from then on.
  bool destroyed() const { return destroyed_; }

  // Pins keep the memory of a destroyed object alive while a running coroutine is one of its methods.
  void Pin() { ++pins_; }
  void Unpin() { --pins_; }
  int pins() const { return pins_; }

 protected:
  std::string name_;

 private:
  friend class World;
  uint32_t slot_;
  int instanceId_;
  int pins_ = 0;
  bool destroyed_ = false;
};

}  // namespace engine
