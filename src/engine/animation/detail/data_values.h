#pragma once
// Values written in animation data files: key values, event arguments and the fields of state behaviours.

#include <typeindex>

#include "engine/core/value.h"
#include "engine/platform/document.h"

namespace engine::detail {

/// A value by what the node looks like: a truth value, a whole number, a number or a text; a list or
/// a map of such. Null stays null.
Value ValueOfNode(const DataNode& node);

/// A value of the field type `type` (numbers, truth values, texts, vectors, colours, rotations in Euler
/// degrees and enums by name); a DataError at the node when the node cannot be one.
Value ValueOfNodeAs(const DataNode& node, std::type_index type);

/// Reads a list of `count` numbers into `out`; a colour may leave out its alpha.
void ReadNumbers(const DataNode& node, float* out, int count, int minimum);

}  // namespace engine::detail

namespace engine::detail {

/// An asset's name from its path: "door_swing" for animation/door_swing.clip.yaml, with `suffix`
/// ".clip.yaml".
std::string AssetNameOf(std::string_view path, std::string_view suffix);

}  // namespace engine::detail
