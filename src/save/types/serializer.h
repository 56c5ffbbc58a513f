#pragma once
// Serializers and their registry. Every value the store writes or reads passes through the serializer of
// its type, and save data names each entry's type by a 32-bit hash of the type's full name.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/value.h"
#include "save/types/save_type.h"

namespace save {

class SaveReader;
class SaveWriter;

class SaveTypeSerializer {
 public:
  static constexpr std::uint8_t kNoLegacyCode = 255;

  /// `fullName` is the format's hash input, as save data has always named the type ("System.Int32").
  SaveTypeSerializer(const SaveType& type, std::string fullName, std::uint8_t legacyCode = kNoLegacyCode);
  virtual ~SaveTypeSerializer() = default;
  SaveTypeSerializer(const SaveTypeSerializer&) = delete;
  SaveTypeSerializer& operator=(const SaveTypeSerializer&) = delete;

  std::uint8_t legacyCode() const { return legacyCode_; }
  std::int32_t hash() const { return hash_; }
  const SaveType& type() const { return *type_; }
  const std::string& fullName() const { return fullName_; }

  /// Writes the payload of `value`; a value of another type than served raises InvalidCastException.
  virtual void Write(SaveValueRef value, SaveWriter& writer) const = 0;
  /// Reads one payload as a new value. The base logs that this type cannot be read and returns none.
  virtual SaveValue Read(SaveReader& reader) const;
  /// Reads one payload into an existing object. The base logs that this type cannot and changes nothing.
  virtual void ReadInto(SaveReader& reader, SaveTarget target) const;

  /// A value as scripts' fields show it, and back: how the scene save takes members by name. The base
  /// converts nothing and raises InvalidCastException.
  virtual engine::Value ToScriptValue(const SaveValue& value) const;
  virtual SaveValue FromScriptValue(const engine::Value& value) const;

  /// The format's hash of a text, over its UTF-16 code units.
  static std::int32_t StringHash(std::string_view text);
  static std::int32_t TypeHash(std::string_view fullName) { return StringHash(fullName); }

 private:
  std::uint8_t legacyCode_;
  std::int32_t hash_;
  const SaveType* type_;
  std::string fullName_;
};

/// A serializer of one C++ type, which the writer and the reader call without boxing the value.
template <class T>
class SaveValueSerializer : public SaveTypeSerializer {
 public:
  explicit SaveValueSerializer(std::string fullName, std::uint8_t legacyCode = kNoLegacyCode)
      : SaveTypeSerializer(SaveTypeOf<T>(), std::move(fullName), legacyCode) {}

  virtual void WriteValue(const T& value, SaveWriter& writer) const = 0;
  virtual T ReadValue(SaveReader& reader) const = 0;

  void Write(SaveValueRef value, SaveWriter& writer) const override { WriteValue(value.As<T>(), writer); }
  SaveValue Read(SaveReader& reader) const override { return SaveValue(ReadValue(reader)); }

  engine::Value ToScriptValue(const SaveValue& value) const override {
    return engine::Codec<T>::ToValue(value.As<T>());
  }
  SaveValue FromScriptValue(const engine::Value& value) const override {
    T held{};
    engine::Codec<T>::FromValue(value, held);
    return SaveValue(std::move(held));
  }
};

/// The registry: serializers by type, by hash and by legacy code. Lookups fill it on first use.
class SaveTypeManager {
 public:
  /// Stores the serializer under its type, replacing one stored before in its place.
  static void Add(std::unique_ptr<SaveTypeSerializer> serializer);
  /// The serializer of `type`; for an enum without one of its own, the enum serializer; else nullptr.
  static const SaveTypeSerializer* GetSerializer(const SaveType& type);
  static const SaveTypeSerializer* GetSerializerByHash(std::int32_t hash);
  static const SaveTypeSerializer* GetSerializerByCode(std::uint8_t code);
  /// The serializer of an engine object's own class, or nullptr.
  static const SaveTypeSerializer* GetSerializerForObject(const engine::Object& object);
  static const SaveTypeSerializer* GetSerializerForObjectType(std::type_index objectType);
  /// The serializer whose full name this is ("UnityEngine.Vector3"), or nullptr.
  static const SaveTypeSerializer* GetSerializerByName(std::string_view fullName);

  /// Starts a new, empty table. Serializers handed out before stay valid.
  static void StartNewTable();
  /// The table in order; empty before the first registration.
  static std::vector<const SaveTypeSerializer*> All();
  /// The full name of a served type, else the C++ name: for messages.
  static std::string FullName(const SaveType& type);
  /// The serializer that the last successful lookup returned.
  static const SaveTypeSerializer* lastFound();
};

}  // namespace save
