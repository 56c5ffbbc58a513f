#pragma once
// TextAsset: a file of data/ read whole, as text or as bytes (.txt, .bytes, .json, .csv, .xml).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset() = default;
  explicit TextAsset(std::string text) : contents_(std::move(text)) {}

  /// The contents as UTF-8, without a byte-order mark.
  std::string text() const;
  /// The contents exactly as stored.
  std::vector<std::uint8_t> bytes() const { return {contents_.begin(), contents_.end()}; }
  const TypeInfo* type() const override;

 private:
  std::string contents_;
};

}  // namespace engine
