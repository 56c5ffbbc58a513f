/*
 * Encodes primitives, enums, dates and values whose type is known only at run time. Primitives go
 * straight to the binary writer and reader through a small trait per type, with no type mark in
 * the payload. Enums travel as 32-bit integers and dates as a tick count. The polymorphic
 * serializer puts the hash of the held type before the payload and, when reading, uses that hash
 * to pick the serializer for the rest.
 */
#include "save/types/value_serializers.h"

#include <cstring>

#include "engine/core/errors.h"
#include "engine/platform/debug.h"
#include "save/format/errors.h"
#include "save/format/save_reader.h"
#include "save/format/save_writer.h"

namespace save {
namespace {

/// The full name, legacy code and plain encoding of each primitive type.
template <class T>
struct Primitive;

// Name is hashed into the type's identity in save data and Code is its legacy identity, so
// changing either breaks the link to existing saves. WriteCall and ReadCall must be a matching
// pair.
#define WINDLASS_PRIMITIVE(Type, Name, Code, WriteCall, ReadCall)             \
  template <>                                                                 \
  struct Primitive<Type> {                                                    \
    static constexpr const char* kName = Name;                                \
    static constexpr std::uint8_t kCode = Code;                               \
    static void Write(BinaryWriter& out, const Type& v) { out.WriteCall(v); } \
    static Type Read(BinaryReader& in) { return in.ReadCall(); }              \
  };

WINDLASS_PRIMITIVE(bool, "System.Boolean", 9, WriteBool, ReadBool)
WINDLASS_PRIMITIVE(std::uint8_t, "System.Byte", 0, WriteByte, ReadByte)
WINDLASS_PRIMITIVE(std::int8_t, "System.SByte", 32, WriteSByte, ReadSByte)
WINDLASS_PRIMITIVE(char16_t, "System.Char", 19, WriteChar, ReadChar)
WINDLASS_PRIMITIVE(std::int16_t, "System.Int16", 4, WriteInt16, ReadInt16)
WINDLASS_PRIMITIVE(std::uint16_t, "System.UInt16", 5, WriteUInt16, ReadUInt16)
WINDLASS_PRIMITIVE(std::int32_t, "System.Int32", 2, WriteInt32, ReadInt32)
WINDLASS_PRIMITIVE(std::uint32_t, "System.UInt32", 3, WriteUInt32, ReadUInt32)
WINDLASS_PRIMITIVE(std::int64_t, "System.Int64", 7, WriteInt64, ReadInt64)
WINDLASS_PRIMITIVE(std::uint64_t, "System.UInt64", 20, WriteUInt64, ReadUInt64)
WINDLASS_PRIMITIVE(float, "System.Single", 6, WriteFloat, ReadFloat)
WINDLASS_PRIMITIVE(double, "System.Double", 8, WriteDouble, ReadDouble)
WINDLASS_PRIMITIVE(Decimal, "System.Decimal", 34, WriteDecimal, ReadDecimal)
WINDLASS_PRIMITIVE(std::string, "System.String", 1, WriteString, ReadString)
#undef WINDLASS_PRIMITIVE

}  // namespace

// Primitive has no general definition, so a type without a line in the list above fails to compile
// here.
template <class T>
PrimitiveSerializer<T>::PrimitiveSerializer()
    : SaveValueSerializer<T>(Primitive<T>::kName, Primitive<T>::kCode) {}

template <class T>
void PrimitiveSerializer<T>::WriteValue(const T& value, SaveWriter& writer) const {
  Primitive<T>::Write(writer.output(), value);
}

template <class T>
T PrimitiveSerializer<T>::ReadValue(SaveReader& reader) const {
  return Primitive<T>::Read(reader.input());
}

// The member bodies and the Primitive trait are visible only in this source file, so other files
// link against these instantiations. A new primitive needs a line both here and in the list above.
template class PrimitiveSerializer<bool>;
template class PrimitiveSerializer<std::uint8_t>;
template class PrimitiveSerializer<std::int8_t>;
template class PrimitiveSerializer<char16_t>;
template class PrimitiveSerializer<std::int16_t>;
template class PrimitiveSerializer<std::uint16_t>;
template class PrimitiveSerializer<std::int32_t>;
template class PrimitiveSerializer<std::uint32_t>;
template class PrimitiveSerializer<std::int64_t>;
template class PrimitiveSerializer<std::uint64_t>;
template class PrimitiveSerializer<float>;
template class PrimitiveSerializer<double>;
template class PrimitiveSerializer<Decimal>;
template class PrimitiveSerializer<std::string>;

// ---- Enums ----------------------------------------------------------------------------------------------

SaveEnumSerializer::SaveEnumSerializer() : SaveTypeSerializer(SaveTypeOf<AnyEnum>(), "System.Enum", 32) {}

void SaveEnumSerializer::Write(SaveValueRef value, SaveWriter& writer) const {
  // A plain int32 is accepted beside the enums because that is what Read returns, so a value that
  // was read can be written again.
  if (!value.type->isInt32Enum && *value.type != SaveTypeOf<std::int32_t>())
    throw engine::InvalidCastException("Only enums of 32-bit signed values can be saved; " +
                                       SaveTypeManager::FullName(*value.type) + " is not one.");
  std::int32_t number;
  // The enum's C++ type is not known here, only its address. Copying the bytes avoids reading it
  // through an unrelated type, and the check above ensures that there are four of them.
  std::memcpy(&number, value.data, sizeof number);
  writer.output().WriteInt32(number);
}

// The payload does not say which enum it was, so the result is an int32; SaveValueAs turns it into
// the enum the caller asks for.
SaveValue SaveEnumSerializer::Read(SaveReader& reader) const { return SaveValue(reader.input().ReadInt32()); }

engine::Value SaveEnumSerializer::ToScriptValue(const SaveValue& value) const {
  // Expects the int32 form that Read gives; a SaveValue holding the enum itself raises
  // InvalidCastException.
  return engine::Value(int(value.As<std::int32_t>()));
}

SaveValue SaveEnumSerializer::FromScriptValue(const engine::Value& value) const {
  return SaveValue(
      std::int32_t(value.kind() == engine::Value::Kind::Enum ? value.AsEnum().value : value.AsInt()));
}

// Lives outside the registry's table, so enums can be served whatever the table holds, and the
// reference survives a table change.
const SaveEnumSerializer& SaveEnumSerializer::OnDemand() {
  static const SaveEnumSerializer serializer;
  return serializer;
}

// ---- Date and time ---------------------------------------------------------------------------------------

DateTimeSerializer::DateTimeSerializer() : SaveValueSerializer<DateTime>("System.DateTime") {}

void DateTimeSerializer::WriteValue(const DateTime& value, SaveWriter& writer) const {
  // The kind is not stored, which is why ReadValue always returns Unspecified.
  writer.Write(value.ticks);
}

DateTime DateTimeSerializer::ReadValue(SaveReader& reader) const {
  const std::int64_t ticks = reader.input().ReadInt64();
  // Both ends are valid: 0 and kMaxTicks pass, while -1 and kMaxTicks + 1 are reported as damage.
  if (ticks < 0 || ticks > DateTime::kMaxTicks)
    throw SaveFormatException::Damaged("a date lies outside the calendar");
  return DateTime{ticks, DateTimeKind::Unspecified};
}

// ---- Values of any type ----------------------------------------------------------------------------------

SavePolymorphicSerializer::SavePolymorphicSerializer()
    : SaveTypeSerializer(SaveTypeOf<SaveValue>(), "System.Object") {}

void SavePolymorphicSerializer::Write(SaveValueRef value, SaveWriter& writer) const {
  // Opens the wrapper so that the held type picks the serializer; looking up SaveValue itself
  // would find this serializer again. An empty SaveValue raises NullReferenceException here.
  if (*value.type == SaveTypeOf<SaveValue>()) value = value.As<SaveValue>().ref();
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializer(*value.type);
  // Tested before the first write, so a refused value leaves no hash without a payload in the
  // output.
  if (!serializer) {
    const std::string message =
        "A value of type " + SaveTypeManager::FullName(*value.type) +
        " cannot be saved: no serializer writes that type, so the entry is not stored.";
    engine::Debug::LogError(message);
    throw engine::ArgumentException(message);
  }
  // An int32 of 5 goes out as the hash of "System.Int32" and then its payload. An enum with no
  // serializer of its own gets the hash of "System.Enum" and so comes back as an int32.
  writer.Write(serializer->hash());
  writer.WriteRef(value, serializer);
}

SaveValue SavePolymorphicSerializer::Read(SaveReader& reader) const {
  const std::int32_t hash = reader.Read<std::int32_t>();
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByHash(hash);
  // Unlike Write, this path returns none instead of throwing, and the payload after the hash stays
  // unread.
  if (!serializer) {
    engine::Debug::LogError("The save data holds a value of a type that no serializer reads.");
    return {};
  }
  // Named so that it lasts until the inner read has returned; an unnamed temporary would end at
  // its own semicolon.
  SaveReader::Nesting nesting(reader);
  return reader.Read<SaveValue>(serializer);
}

}  // namespace save
