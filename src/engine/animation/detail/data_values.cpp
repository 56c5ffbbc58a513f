/*
 * Turns data nodes into engine values in two ways: ValueOfNode goes by how the node is written,
 * ValueOfNodeAs by the type a field demands. AssetNameOf derives an asset's name from its path.
 */
#include "engine/animation/detail/data_values.h"

#include <string>

#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::detail {

// Lists and maps are converted recursively, with the order of their items kept.
Value ValueOfNode(const DataNode& node) {
  switch (node.kind) {
    case DataNode::Kind::Null:
      return Value();
    case DataNode::Kind::Sequence: {
      ValueList items;
      for (const DataNode& item : node.items) items.push_back(ValueOfNode(item));
      return items;
    }
    case DataNode::Kind::Map: {
      ValueMap entries;
      for (const auto& [key, item] : node.entries) entries.emplace_back(key, ValueOfNode(item));
      return entries;
    }
    case DataNode::Kind::Scalar:
      break;
  }
  // Quotes force a text: "5" in quotes stays a text, while a bare 5 becomes a number.
  if (node.quoted) return node.text;
  if (node.text == "true" || node.text == "false") return node.AsBool();
  // Whole numbers are tried before fractions, so 3 stays an int and 3.5 falls through to float. A
  // DataError here just means "not this kind"; other exceptions pass on.
  try {
    return node.AsInt();
  } catch (const DataError&) {
  }
  try {
    return node.AsFloat();
  } catch (const DataError&) {
  }
  return node.text;
}

// `count` is the maximum, and `out` needs room for that many. Slots past the end of a shorter list
// keep what the caller put there.
void ReadNumbers(const DataNode& node, float* out, int count, int minimum) {
  if (node.kind != DataNode::Kind::Sequence || int(node.items.size()) < minimum ||
      int(node.items.size()) > count)
    throw node.Error("expected a list of " +
                     (minimum == count ? std::to_string(count)
                                       : std::to_string(minimum) + " to " + std::to_string(count)) +
                     " numbers");
  for (size_t i = 0; i < node.items.size(); ++i) out[i] = node.items[i].AsFloat();
}

Value ValueOfNodeAs(const DataNode& node, std::type_index type) {
  if (type == typeid(float) || type == typeid(double)) return node.AsFloat();
  if (type == typeid(int) || type == typeid(long) || type == typeid(long long) || type == typeid(short) ||
      type == typeid(unsigned) || type == typeid(uint8_t))
    return node.AsInt();
  if (type == typeid(bool)) return node.AsBool();
  if (type == typeid(std::string)) return node.IsNull() ? std::string() : node.AsString();
  // The last 1 is the alpha of a colour that leaves it out: [1, 0, 0] becomes Color(1, 0, 0, 1).
  // In the returns below the comma operator makes ReadNumbers fill `f` before the value is built.
  float f[4] = {0, 0, 0, 1};
  if (type == typeid(Vector2)) return ReadNumbers(node, f, 2, 2), Value(Vector2(f[0], f[1]));
  if (type == typeid(Vector3)) return ReadNumbers(node, f, 3, 3), Value(Vector3(f[0], f[1], f[2]));
  if (type == typeid(Vector4)) return ReadNumbers(node, f, 4, 4), Value(Vector4(f[0], f[1], f[2], f[3]));
  if (type == typeid(Color)) return ReadNumbers(node, f, 4, 3), Value(Color(f[0], f[1], f[2], f[3]));
  if (type == typeid(Quaternion))
    return ReadNumbers(node, f, 3, 3), Value(Quaternion::Euler(f[0], f[1], f[2]));
  // Types not handled above are looked up as enums, written by name; a type that is no registered
  // enum throws below.
  if (const EnumInfo* info = TypeRegistry::instance().FindEnum(type)) {
    int value = 0;
    if (!info->ValueOf(node.AsString(), &value)) throw node.Error(node.text + " is no " + info->name);
    return EnumValue{info, value};
  }
  throw node.Error("a value of this field's type cannot be written here");
}

}  // namespace engine::detail

namespace engine::detail {

std::string AssetNameOf(std::string_view path, std::string_view suffix) {
  std::string name(
      path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
  // The full suffix goes first: testing ".yaml" alone would turn door.clip.yaml into "door.clip".
  // With neither ending the file name stays whole.
  if (name.ends_with(suffix))
    name.resize(name.size() - suffix.size());
  else if (name.ends_with(".yaml"))
    name.resize(name.size() - 5);
  return name;
}

}  // namespace engine::detail
