/*
 * Keeps handler names and argument types in one macro table and generates the Handler enum from
 * it, so that anything else expanded from the table follows the same order. To use the table,
 * define a macro taking a name and a type, pass it to WINDLASS_HANDLERS and undefine it
 * afterwards. A new handler is one new row, but a row put in the middle shifts the enum value of
 * each row after it.
 */
#pragma once
// The handlers the engine calls by name, each with the one argument it passes (void: none).
// A script declares any of them as a public method; `COMPONENT` finds them at compile time.

namespace engine {

// Forward declarations are enough to name these types in the table without including their
// headers. Code that passes one by value, such as Collision, needs the full definition at the
// point of the call.
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
struct ControllerColliderHit;
class BaseEventData;
class PointerEventData;
class GameObject;
// Rows spell Ref and its arguments without a namespace, so an expansion that uses the argument
// column must stand where the engine names are visible.
template <class T>
class Ref;

// X(name, argument type)
#define WINDLASS_HANDLERS(X)                        \
  X(Awake, void)                                    \
  X(OnEnable, void)                                 \
  X(Start, void)                                    \
  X(FixedUpdate, void)                              \
  X(Update, void)                                   \
  X(LateUpdate, void)                               \
  X(OnGUI, void)                                    \
  X(OnDisable, void)                                \
  X(OnDestroy, void)                                \
  X(OnValidate, void)                               \
  X(OnApplicationPause, bool)                       \
  X(OnApplicationFocus, bool)                       \
  X(OnApplicationQuit, void)                        \
  X(OnTriggerEnter, Ref<Collider>)                  \
  X(OnTriggerStay, Ref<Collider>)                   \
  X(OnTriggerExit, Ref<Collider>)                   \
  X(OnCollisionEnter, Collision)                    \
  X(OnCollisionStay, Collision)                     \
  X(OnCollisionExit, Collision)                     \
  X(OnTriggerEnter2D, Ref<Collider2D>)              \
  X(OnTriggerStay2D, Ref<Collider2D>)               \
  X(OnTriggerExit2D, Ref<Collider2D>)               \
  X(OnCollisionEnter2D, Collision2D)                \
  X(OnCollisionStay2D, Collision2D)                 \
  X(OnCollisionExit2D, Collision2D)                 \
  X(OnControllerColliderHit, ControllerColliderHit) \
  X(OnJointBreak, float)                            \
  X(OnMouseDown, void)                              \
  X(OnMouseUp, void)                                \
  X(OnMouseUpAsButton, void)                        \
  X(OnMouseDrag, void)                              \
  X(OnMouseEnter, void)                             \
  X(OnMouseExit, void)                              \
  X(OnMouseOver, void)                              \
  X(OnBecameVisible, void)                          \
  X(OnBecameInvisible, void)                        \
  X(OnAnimatorMove, void)                           \
  X(OnAnimatorIK, int)                              \
  X(OnParticleCollision, Ref<GameObject>)           \
  X(OnLevelWasLoaded, int)                          \
  X(OnWillRenderObject, void)                       \
  X(OnPreCull, void)                                \
  X(OnPreRender, void)                              \
  X(OnPostRender, void)                             \
  X(OnTransformParentChanged, void)                 \
  X(OnTransformChildrenChanged, void)               \
  X(OnRectTransformDimensionsChange, void)          \
  X(OnPointerDown, PointerEventData)                \
  X(OnPointerUp, PointerEventData)                  \
  X(OnPointerClick, PointerEventData)               \
  X(OnPointerEnter, PointerEventData)               \
  X(OnPointerExit, PointerEventData)                \
  X(OnBeginDrag, PointerEventData)                  \
  X(OnDrag, PointerEventData)                       \
  X(OnEndDrag, PointerEventData)                    \
  X(OnSelect, BaseEventData)                        \
  X(OnDeselect, BaseEventData)                      \
  X(OnSubmit, BaseEventData)

// Values follow the row order from 0: Awake is 0, OnEnable 1, Start 2 and OnApplicationPause 10.
// Count comes after the last row, so it equals the number of handlers and can size an array
// indexed by handler; it is not a handler itself.
enum class Handler {
// Drops the argument type, so void and incomplete types do no harm here. The trailing comma
// separates the rows and also the last row from Count.
#define WINDLASS_HANDLER_ENUM(name, arg) name,
  WINDLASS_HANDLERS(WINDLASS_HANDLER_ENUM)
#undef WINDLASS_HANDLER_ENUM
      Count
};

// Meant for values that come from a table row; Count has no row and so no handler name.
const char* HandlerName(Handler handler);

}  // namespace engine
