#pragma once
// The engine's component and asset types that a script's header names without using: a field of type
// Ref<AudioSource> needs only the name. Include the type's own header where the script calls it.

namespace engine {

// Physics
class Rigidbody;
class Collider;
struct Collision;

// Sound
class AudioClip;
class AudioSource;

// Animation
class Animator;
class Animation;
class AnimationClip;
class SkeletonAnimation;

// Drawing and UI
class Texture;
class Sprite;
class Graphic;
class Image;
class Selectable;
class Button;
class CanvasGroup;

}  // namespace engine
