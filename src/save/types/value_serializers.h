#pragma once
// The serializers of the store's own value types: numbers, bool, char, string, decimal, date-time and
// enums, and the polymorphic serializer for values declared as any type. A payload is the bare value:
// no header, no length, no padding.

#include <cstdint>
#include <string>

#include "save/types/save_type.h"
#include "save/types/serializer.h"
#include "save/types/value_types.h"

namespace save {

/// Writes T straight through the binary encoder and reads it back the same way.
template <class T>
class PrimitiveSerializer final : public SaveValueSerializer<T> {
 public:
  PrimitiveSerializer();
  void WriteValue(const T& value, SaveWriter& writer) const override;
  T ReadValue(SaveReader& reader) const override;
};

using BoolSerializer = PrimitiveSerializer<bool>;
using ByteSerializer = PrimitiveSerializer<std::uint8_t>;
using SByteSerializer = PrimitiveSerializer<std::int8_t>;
using CharSerializer = PrimitiveSerializer<char16_t>;  ///< one UTF-16 unit, stored as its 1 to 3 UTF-8 bytes
using ShortSerializer = PrimitiveSerializer<std::int16_t>;
using UShortSerializer = PrimitiveSerializer<std::uint16_t>;
using IntSerializer = PrimitiveSerializer<std::int32_t>;
using UIntSerializer = PrimitiveSerializer<std::uint32_t>;
using LongSerializer = PrimitiveSerializer<std::int64_t>;
using ULongSerializer = PrimitiveSerializer<std::uint64_t>;
using FloatSerializer = PrimitiveSerializer<float>;
using DoubleSerializer = PrimitiveSerializer<double>;
using DecimalSerializer = PrimitiveSerializer<Decimal>;
using StringSerializer = PrimitiveSerializer<std::string>;

/// The type under which the enum serializer is registered: it stands for every enum.
struct AnyEnum {};

/// Serves every enum whose values are 32-bit signed integers, and carries the one hash of the general
/// enum type whatever enum it writes. Reads give the int32; the reader turns it into the enum asked for.
class SaveEnumSerializer final : public SaveTypeSerializer {
 public:
  SaveEnumSerializer();
  void Write(SaveValueRef value, SaveWriter& writer) const override;
  SaveValue Read(SaveReader& reader) const override;
  engine::Value ToScriptValue(const SaveValue& value) const override;
  SaveValue FromScriptValue(const engine::Value& value) const override;
  /// The serializer that lookups hand out for enums: kept outside the table, and never the last found.
  static const SaveEnumSerializer& OnDemand();
};

/// Saves the ticks alone: a read date-time has the same ticks and an unspecified kind.
class DateTimeSerializer final : public SaveValueSerializer<DateTime> {
 public:
  DateTimeSerializer();
  void WriteValue(const DateTime& value, SaveWriter& writer) const override;
  DateTime ReadValue(SaveReader& reader) const override;
};

/// Values declared as any type (SaveValue): the hash of the run-time type's serializer, then its payload.
class SavePolymorphicSerializer final : public SaveTypeSerializer {
 public:
  SavePolymorphicSerializer();
  /// A value whose type has no serializer is logged and raises ArgumentException, so that no entry is
  /// stored with a hole in it.
  void Write(SaveValueRef value, SaveWriter& writer) const override;
  /// A hash that no serializer has is logged and reads as none.
  SaveValue Read(SaveReader& reader) const override;
};

}  // namespace save
