#pragma once
// One declaration a type: COMPONENT, RECORD and ENUM fill the registry from the type's own member list.
//
//   COMPONENT(world::LampDoor, FIELDS(litKey, creak, delay, opened), OPERATIONS(Open));
//
// The declaration stands at the end of the type's .cpp, outside any namespace. A class that registers
// private members grants `friend Binding<Type>;`. Sections, each optional and in any order:
//   BASE(Type)                      inherit the fields, operations and handlers of a registered base
//   FIELDS(a, b, ...)               data members, read from scenes, copied into clones, seen by name
//   PROPERTIES((name, Get, Set), (name, Get), ...)   a getter and optional setter seen as a field
//   OPERATIONS(Method, ...)         methods that messages, events and the replay tool call by name
// Handlers (Update, OnTriggerEnter, ...) are found without listing them.

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/codec.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/type_info.h"

namespace engine {

/// Specialised by each declaration; `friend Binding<T>;` gives it a class's private fields.
template <class T>
struct Binding;

class Component;
class Behaviour;
class MonoBehaviour;
class GameObject;

namespace detail {

template <class T>
concept HasRemap = requires(T& v, const RefRemap& map) {
  Codec<T>::Remap(v, map);
};

template <class M>
FieldInfo MakeFieldInfo(const char* name) {
  FieldInfo field;
  field.name = name;
  field.valueType = typeid(M);
  return field;
}

template <class F>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
  using Result = R;
  using Class = C;
  using Arguments = std::tuple<std::decay_t<A>...>;
  static constexpr int arity = sizeof...(A);
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};

template <class Tuple>
struct HasViewOf;
template <class... A>
struct HasViewOf<std::tuple<A...>> : std::bool_constant<(std::is_same_v<A, std::string_view> || ...)> {};
template <class Tuple>
inline constexpr bool HasView = HasViewOf<Tuple>::value;

/// Starts a coroutine returned by a handler or an operation on the object that declared it.
void StartReturnedCoroutine(Object* self, Coroutine&& coroutine);

[[noreturn]] void ThrowMissingArgument(const char* operation, int wanted, int given);

template <class T>
T ArgumentAs(const Value& value) {
  T out{};
  Codec<T>::FromValue(value, out);
  return out;
}

template <class Self, class Method, size_t... I>
Value InvokeWith(Self* self, Method method, std::span<const Value> args, std::index_sequence<I...>) {
  using Info = MemberFunction<Method>;
  using Args = typename Info::Arguments;
  using R = typename Info::Result;
  if constexpr (std::is_void_v<R>) {
    (self->*method)(ArgumentAs<std::tuple_element_t<I, Args>>(args[I])...);
    return Value();
  } else if constexpr (std::is_same_v<R, Coroutine>) {
    StartReturnedCoroutine(self, (self->*method)(ArgumentAs<std::tuple_element_t<I, Args>>(args[I])...));
    return Value();
  } else {
    return Codec<std::decay_t<R>>::ToValue(
        (self->*method)(ArgumentAs<std::tuple_element_t<I, Args>>(args[I])...));
  }
}

template <class Self, class Arg, auto Method>
void CallHandler(Object* object, const void* argument) {
  using Info = MemberFunction<decltype(Method)>;
  auto* self = static_cast<Self*>(object);
  auto call = [&]() -> decltype(auto) {
    if constexpr (Info::arity == 0)
      return (self->*Method)();
    else
      return (self->*Method)(*static_cast<const Arg*>(argument));
  };
  if constexpr (std::is_same_v<typename Info::Result, Coroutine>)
    StartReturnedCoroutine(self, call());
  else
    call();
}

}  // namespace detail

template <class Self>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, Self>, "BASE names a class that this one does not derive from");
    info_.baseType = typeid(B);  // linked once every type has registered
    return *this;
  }

  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, Self>);
    FieldInfo field = detail::MakeFieldInfo<M>(name);
    field.owner = &info_;
    field.get = [member](const void* self) {
      return Codec<M>::ToValue(static_cast<const Self*>(self)->*member);
    };
    field.set = [member](void* self, const Value& v) {
      Codec<M>::FromValue(v, static_cast<Self*>(self)->*member);
    };
    field.load = [member](void* self, const DataNode& node, LoadContext& context) {
      Codec<M>::Load(node, static_cast<Self*>(self)->*member, context);
    };
    field.copy = [member](void* self, const void* source, const RefRemap& map) {
      M& target = static_cast<Self*>(self)->*member;
      if (self != source) target = static_cast<const Self*>(source)->*member;
      if constexpr (detail::HasRemap<M>)
        if (!map.empty()) Codec<M>::Remap(target, map);
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  /// A property: `getter` returns the value; `setter`, when given, takes it.
  template <class Getter, class Setter = std::nullptr_t>
  TypeBuilder& Property(const char* name, Getter getter, Setter setter = nullptr) {
    using M = std::decay_t<typename detail::MemberFunction<Getter>::Result>;
    FieldInfo field = detail::MakeFieldInfo<M>(name);
    field.owner = &info_;
    field.isProperty = true;
    field.get = [getter](const void* self) {
      return Codec<M>::ToValue((static_cast<const Self*>(self)->*getter)());
    };
    if constexpr (std::is_same_v<Setter, std::nullptr_t>) {
      field.readOnly = true;
      field.set = [name](void*, const Value&) { ThrowReadOnly(name); };
      field.load = [name](void*, const DataNode& node, LoadContext& context) {
        context.Fail(node, std::string("property ") + name + " cannot be written");
      };
      field.copy = [](void*, const void*, const RefRemap&) {};
    } else {
      field.set = [setter](void* self, const Value& v) {
        M value{};
        Codec<M>::FromValue(v, value);
        (static_cast<Self*>(self)->*setter)(value);
      };
      field.load = [setter](void* self, const DataNode& node, LoadContext& context) {
        M value{};
        Codec<M>::Load(node, value, context);
        (static_cast<Self*>(self)->*setter)(value);
      };
      field.copy = [getter, setter](void* self, const void* source, const RefRemap& map) {
        M value = (static_cast<const Self*>(source)->*getter)();
        if constexpr (detail::HasRemap<M>) Codec<M>::Remap(value, map);
        (static_cast<Self*>(self)->*setter)(value);
      };
    }
    info_.fields.push_back(std::move(field));
    return *this;
  }

  template <class Method>
  TypeBuilder& Operation(const char* name, Method method) {
    using Info = detail::MemberFunction<Method>;
    static_assert(
        !std::is_same_v<typename Info::Result, Coroutine> || !detail::HasView<typename Info::Arguments>,
        "a coroutine outlives its call: it takes a std::string, not a std::string_view");
    OperationInfo operation;
    operation.name = name;
    operation.owner = &info_;
    operation.parameterCount = Info::arity;
    operation.returnsCoroutine = std::is_same_v<typename Info::Result, Coroutine>;
    operation.invoke = [method, name](void* self, std::span<const Value> args) {
      if (int(args.size()) < Info::arity) detail::ThrowMissingArgument(name, Info::arity, int(args.size()));
      return detail::InvokeWith(static_cast<Self*>(self), method, args,
                                std::make_index_sequence<Info::arity>());
    };
    info_.operations.push_back(std::move(operation));
    return *this;
  }

  /// Records the handler `Method` under `handler`, refusing a wrong signature at compile time.
  template <Handler handler, class Arg, auto Method>
  void AddHandler() {
    using Info = detail::MemberFunction<decltype(Method)>;
    using R = typename Info::Result;
    static_assert(std::is_void_v<R> || std::is_same_v<R, Coroutine>, "a handler returns void or Coroutine");
    if constexpr (std::is_void_v<Arg>) {
      static_assert(Info::arity == 0, "this handler takes no argument");
    } else {
      static_assert(Info::arity <= 1, "a handler takes at most one argument");
      if constexpr (Info::arity == 1)
        static_assert(std::is_same_v<std::tuple_element_t<0, typename Info::Arguments>, Arg>,
                      "this handler's argument has another type");
    }
    info_.handlers[size_t(handler)] = &detail::CallHandler<Self, Arg, Method>;
  }

  TypeInfo& info() { return info_; }

 private:
  [[noreturn]] static void ThrowReadOnly(const char* name);
  TypeInfo& info_;
};

namespace detail {
/// Registers a type when the program starts; the binding then fills its entry.
TypeInfo& RegisterType(const char* qualifiedName, std::type_index type, TypeInfo::Kind kind);
[[noreturn]] void ThrowReadOnlyProperty(const char* name);
void RegisterEnum(const char* qualifiedName, std::type_index type,
                  std::initializer_list<std::pair<const char*, int>> values);

template <class T>
constexpr TypeInfo::Kind KindOf() {
  if constexpr (std::is_same_v<T, GameObject>)
    return TypeInfo::Kind::GameObject;
  else if constexpr (std::is_base_of_v<Component, T>)
    return TypeInfo::Kind::Component;
  else if constexpr (std::is_base_of_v<Object, T>)
    return TypeInfo::Kind::Asset;
  else
    return TypeInfo::Kind::Record;
}

template <class T>
struct Registration {
  explicit Registration(const char* qualifiedName) {
    TypeInfo& info = RegisterType(qualifiedName, typeid(T), KindOf<T>());
    // A script names its base only when that is another script; the engine's own bases are implied.
    if constexpr (std::is_base_of_v<MonoBehaviour, T> && !std::is_same_v<MonoBehaviour, T>)
      info.baseType = typeid(MonoBehaviour);
    else if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>)
      info.baseType = typeid(Behaviour);
    else if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>)
      info.baseType = typeid(Component);
    if constexpr (std::is_base_of_v<Object, T>) {
      info.cast = [](Object* object) -> void* { return static_cast<T*>(object); };
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = []() -> Object* { return new T(); };
    } else {
      info.newRecord = [] { return static_cast<void*>(new T()); };
      info.deleteRecord = [](void* p) { delete static_cast<T*>(p); };
    }
    TypeBuilder<T> builder(info);
    Binding<T>::Describe(builder);
  }
};

}  // namespace detail

template <class Self>
void TypeBuilder<Self>::ThrowReadOnly(const char* name) {
  detail::ThrowReadOnlyProperty(name);
}

}  // namespace engine

// ---- The declaration macros -------------------------------------------------------------------------

#define WL_CAT_(a, b) a##b
#define WL_CAT(a, b) WL_CAT_(a, b)

// Applies a macro to each of up to 256 arguments.
#define WL_PARENS ()
#define WL_EXPAND(...) WL_EXPAND4(WL_EXPAND4(WL_EXPAND4(WL_EXPAND4(__VA_ARGS__))))
#define WL_EXPAND4(...) WL_EXPAND3(WL_EXPAND3(WL_EXPAND3(WL_EXPAND3(__VA_ARGS__))))
#define WL_EXPAND3(...) WL_EXPAND2(WL_EXPAND2(WL_EXPAND2(WL_EXPAND2(__VA_ARGS__))))
#define WL_EXPAND2(...) WL_EXPAND1(WL_EXPAND1(WL_EXPAND1(WL_EXPAND1(__VA_ARGS__))))
#define WL_EXPAND1(...) __VA_ARGS__
#define WL_FOR_EACH(macro, ...) __VA_OPT__(WL_EXPAND(WL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define WL_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(WL_FOR_EACH_AGAIN WL_PARENS(macro, __VA_ARGS__))
#define WL_FOR_EACH_AGAIN() WL_FOR_EACH_STEP

#define WL_SECTION(section) section
#define WL_FIELD(member) .Field(#member, &Self::member)
#define WL_OPERATION(method) .Operation(#method, &Self::method)
#define WL_PROPERTY_2(name, getter) .Property(#name, &Self::getter)
#define WL_PROPERTY_3(name, getter, setter) .Property(#name, &Self::getter, &Self::setter)
#define WL_PROPERTY_PICK(_1, _2, _3, chosen, ...) chosen
#define WL_PROPERTY_(...) WL_PROPERTY_PICK(__VA_ARGS__, WL_PROPERTY_3, WL_PROPERTY_2, ~)(__VA_ARGS__)
#define WL_PROPERTY(tuple) WL_PROPERTY_ tuple

#define BASE(type) .Base<type>()
#define FIELDS(...) WL_FOR_EACH(WL_FIELD, __VA_ARGS__)
#define PROPERTIES(...) WL_FOR_EACH(WL_PROPERTY, __VA_ARGS__)
#define OPERATIONS(...) WL_FOR_EACH(WL_OPERATION, __VA_ARGS__)

#define WL_DETECT_HANDLER(name, arg) \
  if constexpr (requires { &S::name; }) builder.template AddHandler<::engine::Handler::name, arg, &S::name>();

#define WL_DESCRIBE(Type, ...)                                                                           \
  template <>                                                                                            \
  struct engine::Binding<Type> {                                                                         \
    using Self = Type;                                                                                   \
    static void Describe(::engine::TypeBuilder<Type>& builder) {                                         \
      using namespace ::engine;                                                                          \
      (void)builder WL_FOR_EACH(WL_SECTION, __VA_ARGS__);                                                \
      /* A generic lambda, so that a missing handler is no error; it has this binding's access. */       \
      [&]<class S>(::engine::TypeBuilder<S>& builder) { WINDLASS_HANDLERS(WL_DETECT_HANDLER) }(builder); \
    }                                                                                                    \
  };                                                                                                     \
  static const ::engine::detail::Registration<Type> WL_CAT(windlassType_, __LINE__) { #Type }

/// Declares a component, an engine object type or an asset type.
#define COMPONENT(Type, ...) WL_DESCRIBE(Type, __VA_ARGS__)
/// Declares a plain value type that fields may hold; it is read, copied and shown field by field.
#define RECORD(Type, ...) WL_DESCRIBE(Type, __VA_ARGS__)

#define WL_ENUMERATOR(name) {#name, int(Self::name)},
/// Declares an enum, so that scenes and the replay tool name its values.
#define ENUM(Type, ...)                                                                             \
  static const bool WL_CAT(windlassEnum_, __LINE__) = [] {                                          \
    using Self = Type;                                                                              \
    ::engine::detail::RegisterEnum(#Type, typeid(Type), {WL_FOR_EACH(WL_ENUMERATOR, __VA_ARGS__)}); \
    return true;                                                                                    \
  }()
