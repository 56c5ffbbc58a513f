/*
 * Gives each Object a table slot when it is constructed and ends the slot at destruction, raising
 * its generation so that old refs stop matching. It also builds the errors that checked refs and
 * lists raise, with type names made readable.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace engine {

namespace detail {

ObjectTable ObjectTable::table_;

uint32_t ObjectTable::Add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // The table is built with slot 0 in place and never frees it, so the first object gets index
    // 1.
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return index;
}

void ObjectTable::Remove(uint32_t index, const Object* object) {
  ObjectSlot& slot = slots_[index];
  // A slot already ended or reused is left alone, so a second call cannot put the index on the
  // free list twice.
  if (slot.object != object) return;
  slot.object = nullptr;
  // Generation 0 belongs to slot 0 and unset refs, so a counter that wraps around skips to 1.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(index);
}

static std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                       &std::free);
  // Falls back to the raw name when demangling fails. Only a leading prefix is cut: engine::Door
  // becomes Door.
  std::string text = status == 0 && readable ? readable.get() : name;
  if (text.rfind("engine::", 0) == 0) text.erase(0, 8);
  return text;
}

void ThrowNullReference(const char* typeName) {
  throw NullReferenceException("Object reference not set to an instance of an object (" + Demangle(typeName) +
                               ")");
}

void ThrowIndexOutOfRange(std::ptrdiff_t index, std::size_t count) {
  throw IndexOutOfRangeException("Index was outside the bounds of the array (index " + std::to_string(index) +
                                 ", count " + std::to_string(count) + ")");
}

std::string ReadableTypeName(const char* mangled) { return Demangle(mangled); }

}  // namespace detail

static int nextInstanceId = 0;

Object::Object() : slot_(detail::ObjectTable::instance().Add(this)), instanceId_(++nextInstanceId) {}

Object::~Object() { detail::ObjectTable::instance().Remove(slot_, this); }

}  // namespace engine
