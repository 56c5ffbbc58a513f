/*
 * Hands Base64 work to the engine's crypto service and turns a failed decode, which arrives as an
 * empty optional, into a damaged-data exception.
 */
#include "save/storage/base64.h"

#include "engine/services/crypto.h"
#include "save/format/errors.h"

namespace save {

std::string EncodeBase64(std::span<const std::uint8_t> bytes) { return engine::crypto::Base64Encode(bytes); }

Bytes DecodeBase64(std::string_view text) {
  std::optional<Bytes> bytes = engine::crypto::Base64Decode(text);
  if (!bytes) throw SaveFormatException::Damaged("the stored text is not Base64");
  return std::move(*bytes);
}

}  // namespace save
