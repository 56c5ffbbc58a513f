// The serializer registry and the payloads of the engine's value types.

#include <gtest/gtest.h>

#include "engine/math.h"
#include "save/api/save_store.h"
#include "save/types/save_type_registry.h"
#include "save/types/value_serializers.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;
using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

using TypesTest = SaveTest;

// Gives the bare bytes of a value: Write, unlike WriteEntry, adds no tag or header, so a Vector3
// comes out as exactly 12 bytes.
template <class T>
Bytes PayloadOf(const T& value) {
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  writer.Write(value);
  return writer.storage().ReadAllBytes();
}

Bytes Floats(std::initializer_list<float> values) {
  Bytes bytes;
  for (float f : values) AppendInt32(bytes, std::bit_cast<std::int32_t>(f));
  return bytes;
}

TEST_F(TypesTest, EngineValuePayloads) {
  EXPECT_EQ(PayloadOf(Vector3(1, 2, 3)),
            BytesOf({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40}));
  EXPECT_EQ(PayloadOf(Color32(255, 0, 0, 128)), BytesOf({0xFF, 0x00, 0x00, 0x80}));
  EXPECT_EQ(PayloadOf(Matrix4x4::identity), Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  // The identity cannot show whether rows or columns come first. With a translation, 5, 6, 7 land
  // in the thirteenth to fifteenth floats, so the matrix is written column by column.
  EXPECT_EQ(PayloadOf(Matrix4x4::Translate(Vector3(5, 6, 7))),
            Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}));
  // A box of extents 1 writes its size, 2, and reads back with extents 1.
  const Bounds box(Vector3(0, 1, 0), Vector3(2, 2, 2));
  EXPECT_EQ(PayloadOf(box), Floats({0, 1, 0, 2, 2, 2}));
  EXPECT_EQ(PayloadOf(Rect(1, 2, 3, 4)), Floats({1, 2, 3, 4}));
  EXPECT_EQ(PayloadOf(Quaternion(0, 0, 0, 1)), Floats({0, 0, 0, 1}));
}

TEST_F(TypesTest, EngineValuesRoundTrip) {
  // Each call completes the tag, so all values share one file and each save must carry the earlier
  // entries of other types along unharmed.
  const std::string file = "engine.sav?tag=";
  SaveStore::Save(Vector2(1.5f, -2), file + "v2");
  SaveStore::Save(Vector4(1, 2, 3, 4), file + "v4");
  SaveStore::Save(Quaternion::Euler(10, 20, 30), file + "q");
  SaveStore::Save(Color(0.1f, 0.2f, 0.3f, 0.4f), file + "color");
  SaveStore::Save(Bounds(Vector3(1, 2, 3), Vector3(2, 4, 6)), file + "box");
  SaveStore::Save(Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2)),
                  file + "m");
  SaveStore::SaveList(std::vector<Vector3>{Vector3(1, 0, 0), Vector3(0, 1, 0)}, file + "path");
  SaveStore::Save(Vector2(1, 1), file + "encrypted&encrypt=true");

  EXPECT_EQ(SaveStore::Load<Vector2>(file + "v2"), Vector2(1.5f, -2));
  EXPECT_EQ(SaveStore::Load<Vector4>(file + "v4"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(SaveStore::Load<Quaternion>(file + "q"), Quaternion::Euler(10, 20, 30));
  EXPECT_EQ(SaveStore::Load<Color>(file + "color"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  // The box was built with size (2, 4, 6), and extents are half of that.
  EXPECT_EQ(SaveStore::Load<Bounds>(file + "box").extents, Vector3(1, 2, 3));
  EXPECT_EQ(SaveStore::Load<Matrix4x4>(file + "m"),
            Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(SaveStore::LoadList<Vector3>(file + "path"),
            (std::vector<Vector3>{Vector3(1, 0, 0), Vector3(0, 1, 0)}));
  // The load does not mention encryption, so the stored entry itself must tell the reader that it
  // has to decrypt.
  EXPECT_EQ(SaveStore::Load<Vector2>(file + "encrypted"), Vector2(1, 1));
}

// Several types share one legacy code, so a lookup by code first tries the serializer found last
// by type and then takes the first in table order that serves the code. The order of the lookups
// here therefore matters.
TEST_F(TypesTest, LegacyCodesGoToTheFirstServerInTableOrder) {
  SaveTypeRegistry::RegisterAll();
  ASSERT_NE(SaveTypeManager::GetSerializer(SaveTypeOf<Matrix4x4>()), nullptr);
  EXPECT_EQ(SaveTypeManager::GetSerializerByCode(32)->fullName(), "UnityEngine.Matrix4x4");  // the last found
  // Finding int replaces the matrix as the last found. Int does not serve code 32, so the same
  // question now falls through to the table.
  SaveTypeManager::GetSerializer(SaveTypeOf<int>());
  EXPECT_EQ(SaveTypeManager::GetSerializerByCode(32)->fullName(), "System.Enum");
  for (int code : {18, 28, 35, 80})
    EXPECT_EQ(SaveTypeManager::GetSerializerByCode(std::uint8_t(code)), nullptr) << code;
  EXPECT_EQ(SaveTypeManager::GetSerializerByCode(2)->fullName(), "System.Int32");
}

enum class Unregistered { A, B };
// Its underlying type is one byte, unlike Unregistered, which is stored as an int.
enum class Small : std::uint8_t { A };

TEST_F(TypesTest, EnumsShareTheEnumSerializerAndLeaveNoLastFound) {
  const SaveTypeSerializer* first = SaveTypeManager::GetSerializer(SaveTypeOf<Unregistered>());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->hash(), SaveTypeSerializer::TypeHash("System.Enum"));
  // An enum lookup succeeds but leaves no last found, unlike a lookup of an ordinary type such as
  // int.
  EXPECT_EQ(SaveTypeManager::lastFound(), nullptr);
  EXPECT_EQ(SaveTypeManager::GetSerializer(SaveTypeOf<Unregistered>()), first);
  EXPECT_EQ(PayloadOf(Unregistered::B), BytesOf({1, 0, 0, 0}));
  // The shared serializer writes four-byte ints, and an enum of another width raises instead of
  // being widened.
  EXPECT_THROW(PayloadOf(Small::A), engine::InvalidCastException);
}

// The two kinds of failed lookup differ: one by hash leaves the last found alone, one by type
// clears it.
TEST_F(TypesTest, FailedLookupsByTypeForgetTheLastFound) {
  struct Nothing {};
  SaveTypeManager::GetSerializer(SaveTypeOf<int>());
  ASSERT_NE(SaveTypeManager::lastFound(), nullptr);
  EXPECT_EQ(SaveTypeManager::GetSerializerByHash(12345), nullptr);
  EXPECT_NE(SaveTypeManager::lastFound(), nullptr);
  EXPECT_EQ(SaveTypeManager::GetSerializer(SaveTypeOf<Nothing>()), nullptr);
  EXPECT_EQ(SaveTypeManager::lastFound(), nullptr);
}

TEST_F(TypesTest, RegisteringAgainKeepsTheOrderAndOldSerializersValid) {
  const SaveTypeSerializer* intBefore = SaveTypeManager::GetSerializer(SaveTypeOf<int>());
  // A copy, so that registering again cannot change it. Equal size and order afterwards mean that
  // nothing was added twice and that legacy codes still resolve to the same types.
  const std::vector<const SaveTypeSerializer*> before = SaveTypeManager::All();
  SaveTypeRegistry::RegisterAll();
  const std::vector<const SaveTypeSerializer*> after = SaveTypeManager::All();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->fullName(), before[i]->fullName());
  EXPECT_EQ(intBefore->hash(), SaveTypeSerializer::TypeHash("System.Int32"));  // still alive
  EXPECT_TRUE(SaveStore::initialised);
}

TEST_F(TypesTest, LegacyHeadersStillRead) {
  // A single value named by code 2 (int32), and a dictionary named by codes 1 (string values), 2 (int keys).
  Bytes single = BytesOf({126, 1, 's', 6, 0, 0, 0, 2, 9, 0, 0, 0, 123});
  // After the header come the count 1, the key 4 in four bytes, and the string as its length 1 and
  // 'x'.
  Bytes dictionary = BytesOf({126, 1, 'd', 13, 0, 0, 0, 82, 1, 2, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 1, 'x', 123});
  // The length counts everything after its own four bytes, the last byte included: 23 bytes in all
  // less the first 7 gives 16, which replaces the 13 above. In the single value it is 13 - 7 = 6.
  dictionary[3] = std::uint8_t(dictionary.size() - 7);
  Bytes both = single;
  both.insert(both.end(), dictionary.begin(), dictionary.end());
  // Both entries lie back to back in one buffer, so reading "d" also proves that the length of "s"
  // leads to the next entry.
  SaveReader reader(both, SaveSettings(SaveLocation::Memory));
  EXPECT_EQ(reader.Read<int>("s"), 9);
  const Dictionary<int, std::string> read = reader.ReadDictionary<int, std::string>("d");
  EXPECT_EQ(read[4], "x");
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TypesTest, AHeaderByteOutsideTheFormatIsDamage) {
  for (int byte : {124, 101, 125, 200}) {
    // The tested byte stands where a legacy header has its type code; the length 2 covers it and
    // the final byte, so the envelope itself is sound.
    SaveReader reader(BytesOf({126, 1, 'a', 2, 0, 0, 0, byte, 123}), SaveSettings(SaveLocation::Memory));
    EXPECT_THROW(reader.Read<int>("a"), SaveFormatException) << byte;
  }
}

TEST_F(TypesTest, AMismatchIsLoggedAndTheRequestedShapeRead) {
  // A mismatch is logged, not raised, and the payload is read as the requested type. The list
  // starts with the bytes 0, 3, 0, 0, which as a little-endian int make 3 * 256 = 768.
  SaveStore::SaveList(std::vector<int>{1, 2, 3}, "m.sav?tag=list");
  EXPECT_EQ(SaveStore::Load<int>("m.sav?tag=list"),
            768);  // the list's 0 byte and the first three of its count
  EXPECT_TRUE(Logged("holds a collection"));
  SaveStore::Save(std::string("text"), "m.sav?tag=text");
  SaveStore::Load<std::uint8_t>("m.sav?tag=text");
  EXPECT_TRUE(Logged("does not hold values of type System.Byte"));
}

}  // namespace
}  // namespace save_test
