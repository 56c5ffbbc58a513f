#pragma once
// What assets tell the drawing back-end about their copies on the graphics card.

namespace engine {
class Texture;
namespace detail {
/// A texture is going away: free its copy on the card, if it has one.
void ForgetTexture(Texture* texture);
}  // namespace detail
}  // namespace engine
