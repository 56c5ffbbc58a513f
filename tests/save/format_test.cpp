// The bytes of save data, exactly: entries, payload layouts, type hashes and encodings.

#include <gtest/gtest.h>

#include <queue>
#include <stack>
#include <string>

#include "save/api/save_store.h"
#include "save/format/binary.h"
#include "save/types/serializer.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;

using FormatTest = SaveTest;

// Pins the stored form of save data byte by byte, so a change of format fails here even when
// saving and loading still agree with each other. Whole entries go through SaveStore into a file
// and come back raw through FileBytes, while bare payloads are written by a SaveWriter in memory.
// An entry is 0x7E, the tag's length, the tag, a four-byte count of what follows, then the content
// up to a closing 0x7B. The first tests compare with literal bytes; later ones build their
// expected bytes with AppendInt32 and HashOf.
std::int32_t HashOf(std::string_view fullName) { return SaveTypeSerializer::TypeHash(fullName); }

// The length field holds 10: 0xFF, four bytes of type hash, four of payload and 0x7B. The 7 bytes
// before them (0x7E, tag length, tag, the field itself) make it 17.
TEST_F(FormatTest, AnIntInAnEmptyStoreIsSeventeenExactBytes) {
  SaveStore::Save(5, "progress.sav?tag=a");
  EXPECT_EQ(FileBytes("progress.sav"), BytesOf({0x7e, 0x01, 0x61, 0x0a, 0x00, 0x00, 0x00, 0xff, 0x56, 0x08,
                                                0xa8, 0xe2, 0x05, 0x00, 0x00, 0x00, 0x7b}));
}

TEST(TypeHash, MatchesTheFormatsValues) {
  struct Case {
    const char* text;
    save::Bytes stored;
  };
  for (const Case& c :
       {Case{"abc", BytesOf({0x48, 0x7D, 0xAF, 0x7A})}, Case{"a", BytesOf({0x2C, 0xE0, 0xFA, 0xCA})},
        Case{"System.Int32", BytesOf({0x56, 0x08, 0xA8, 0xE2})},
        Case{"System.String", BytesOf({0xEE, 0xF1, 0xE9, 0xFD})}}) {
    save::Bytes bytes;
    // The literals are in stored order, low byte first, so the hash becomes bytes before it is
    // compared: 0xE2A80856 is 56 08 A8 E2.
    AppendInt32(bytes, SaveTypeSerializer::StringHash(c.text));
    EXPECT_EQ(bytes, c.stored) << c.text;
  }
  EXPECT_EQ(SaveTypeSerializer::StringHash(""), 0);
}

TEST(TypeHash, WorksOnUtf16Units) {
  // "é" is two UTF-8 bytes but one UTF-16 unit, 0xE9: h = n, the odd step, then the final mixing.
  std::uint32_t h = 1 + 0xE9;
  // This line and the next belong to the odd unit, the six after them to the final mixing. h is
  // unsigned so that overflow wraps and right shifts bring in zeros.
  h ^= h << 11;
  h += h >> 17;
  h ^= h << 3;
  h += h >> 5;
  h ^= h << 4;
  h += h >> 17;
  h ^= h << 25;
  h += h >> 6;
  EXPECT_EQ(SaveTypeSerializer::StringHash("\xC3\xA9"), std::int32_t(h));
}

/// The payload bytes of one value, as a serializer writes them.
template <class T>
save::Bytes PayloadOf(const T& value) {
  // Nothing here adds an entry's frame, so 5 gives just its four bytes.
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  writer.Write(value);
  return writer.storage().ReadAllBytes();
}

TEST_F(FormatTest, PrimitivePayloads) {
  EXPECT_EQ(PayloadOf(5), BytesOf({5, 0, 0, 0}));
  EXPECT_EQ(PayloadOf(-1), BytesOf({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(PayloadOf(std::string()), BytesOf({0}));
  // Lengths are stored seven bits at a time, low bits first: 200 & 0x7F is 72, plus the
  // continuation bit 0x80 gives 0xC8, and 200 >> 7 leaves 1.
  save::Bytes long200 = BytesOf({0xC8, 0x01});
  long200.insert(long200.end(), 200, 'x');
  EXPECT_EQ(PayloadOf(std::string(200, 'x')), long200);
  EXPECT_EQ(PayloadOf(true), BytesOf({1}));
  EXPECT_EQ(PayloadOf(std::int16_t(-2)), BytesOf({0xFE, 0xFF}));
  EXPECT_EQ(PayloadOf(std::int64_t(1) << 40), BytesOf({0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(PayloadOf(1.0f), BytesOf({0x00, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(PayloadOf(2.0), BytesOf({0, 0, 0, 0, 0, 0, 0, 0x40}));
  EXPECT_EQ(PayloadOf(char16_t(u'é')), BytesOf({0xC3, 0xA9}));
  EXPECT_EQ(PayloadOf(char16_t(u'€')), BytesOf({0xE2, 0x82, 0xAC}));
  EXPECT_EQ(PayloadOf(Decimal{1, 2, 3, 0x80020000u}),
            BytesOf({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0x80}));
  EXPECT_THROW(PayloadOf(char16_t(0xD800)), engine::ArgumentException);
}

TEST_F(FormatTest, AValueOfAnyTypeCarriesItsTypesHash) {
  save::Bytes expected;
  AppendInt32(expected, HashOf("System.Int32"));
  AppendInt32(expected, 7);
  EXPECT_EQ(PayloadOf(SaveValue(7)), BytesOf({7, 0, 0, 0}));  // declared as any type, written as its own
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  // Naming the serializer of SaveValue itself is what brings in the hash; the plain Write above
  // yields the payload alone.
  writer.Write(SaveValue(7), SaveTypeManager::GetSerializer(SaveTypeOf<SaveValue>()));
  EXPECT_EQ(writer.storage().ReadAllBytes(), expected);
}

enum class Mood { Calm, Cross, Glad, Sly };

TEST_F(FormatTest, EnumsCarryTheGeneralEnumHash) {
  SaveStore::Save(Mood::Sly, "e.sav?tag=m");
  save::Bytes expected = BytesOf({0x7E, 1, 'm', 10, 0, 0, 0, 0xFF});
  // The hash stands for enums in general, so nothing in the file names Mood. The type argument of
  // Load supplies it when the 3 is read back.
  AppendInt32(expected, HashOf("System.Enum"));
  AppendInt32(expected, 3);
  expected.push_back(0x7B);
  EXPECT_EQ(FileBytes("e.sav"), expected);
  EXPECT_EQ(SaveStore::Load<Mood>("e.sav?tag=m"), Mood::Sly);
}

TEST_F(FormatTest, EncryptedEntriesKeepTheirHeaderPlain) {
  SaveStore::Save(5, "aes.sav?tag=a&encrypt=true&password=pw");
  const save::Bytes aes = FileBytes("aes.sav");
  // The 27 counted bytes are 127, 0xFF, the hash (4), the size of the encrypted part (4), one AES
  // block (16) and 0x7B. The payload grows from 4 bytes to 16 because AES works on whole blocks.
  ASSERT_EQ(aes.size(), 1 + 2 + 4 + 27u);
  EXPECT_EQ(save::Bytes(aes.begin() + 3, aes.begin() + 8), BytesOf({27, 0, 0, 0, 127}));
  EXPECT_EQ(aes[8], 0xFF);
  EXPECT_EQ(save::Bytes(aes.begin() + 13, aes.begin() + 17), BytesOf({16, 0, 0, 0}));
  EXPECT_EQ(aes.back(), 0x7B);

  SaveStore::Save(5, "xor.sav?tag=a&encrypt=true&encryptiontype=xor&password=pw");
  const save::Bytes xorEntry = FileBytes("xor.sav");
  // XOR leaves the payload at 4 bytes, so the count is 1 + 1 + 4 + 4 + 4 + 1 = 15.
  save::Bytes expected = BytesOf({0x7E, 1, 'a', 15, 0, 0, 0, 121, 0xFF});
  AppendInt32(expected, HashOf("System.Int32"));
  AppendInt32(expected, 4);
  // "pw" as UTF-16 is p 0 w 0; the four payload bytes 5 0 0 0 are scrambled with it.
  for (std::uint8_t b : BytesOf({5 ^ 'p', 0, 0 ^ 'w', 0})) expected.push_back(b);
  expected.push_back(0x7B);
  EXPECT_EQ(xorEntry, expected);
}

TEST_F(FormatTest, ADictionaryNamesTheValueTypeFirst) {
  Dictionary<int, std::string> dictionary;
  dictionary.Set(7, "b");
  SaveStore::SaveDictionary(dictionary, "d.sav?tag=d");
  // 23 is made of 82 and 0xFF (2), two hashes (8), two zero bytes (2), the count (4), the key (4),
  // the string with its length (2) and 0x7B (1).
  save::Bytes expected = BytesOf({0x7E, 1, 'd', 23, 0, 0, 0, 82, 0xFF});
  AppendInt32(expected, HashOf("System.String"));
  AppendInt32(expected, HashOf("System.Int32"));
  for (std::uint8_t b : BytesOf({0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 1, 'b', 0x7B})) expected.push_back(b);
  EXPECT_EQ(FileBytes("d.sav"), expected);
}

/// The length field of the one entry in a file.
std::int32_t EntryLength(const save::Bytes& file) {
  // Skips 0x7E, the length byte and the tag: for "list" the field starts at 2 + 4 = 6. This holds
  // for tags under 128 bytes, whose length fits in one byte.
  const std::size_t at = 2 + file[1];
  return std::int32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
}

TEST_F(FormatTest, EmptyCollectionsHaveTheirLengths) {
  SaveStore::SaveArray(std::vector<int>{}, "c.sav?tag=array");
  EXPECT_EQ(EntryLength(FileBytes("c.sav")), 11);
  // The saves share one file and EntryLength looks at its front, so each check also needs the
  // newest entry to stand first. 17 is the 23 above without the 4-byte key and 2-byte string.
  SaveStore::SaveDictionary(Dictionary<int, int>{}, "c.sav?tag=dictionary");
  EXPECT_EQ(EntryLength(FileBytes("c.sav")), 17);
  SaveStore::SaveList(std::vector<int>{}, "c.sav?tag=list");
  EXPECT_EQ(EntryLength(FileBytes("c.sav")), 12);
  SaveStore::SaveQueue(std::queue<int>{}, "c.sav?tag=queue");
  EXPECT_EQ(EntryLength(FileBytes("c.sav")), 12);
}

TEST_F(FormatTest, ArraysOfTwoDimensionsStoreTheirUpperBounds) {
  Array2D<int> grid({2, 3});
  for (int i = 0; i < 6; ++i) grid.items()[std::size_t(i)] = i + 1;
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  writer.WriteArray(grid);
  save::Bytes expected;
  // Rank 2, then each dimension's highest index instead of its length, 2 - 1 = 1 and 3 - 1 = 2,
  // then the items in storage order.
  for (int v : {2, 1, 2, 1, 2, 3, 4, 5, 6}) AppendInt32(expected, v);
  EXPECT_EQ(writer.storage().ReadAllBytes(), expected);
}

TEST_F(FormatTest, AStackIsStoredFromBottomToTop) {
  std::stack<int> stack;
  for (int v : {1, 2, 3}) stack.push(v);
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  writer.WriteStack(stack);
  save::Bytes expected = BytesOf({0});
  // The count 3, then the values as they were pushed, so pushing them again in stored order
  // rebuilds the stack.
  for (int v : {3, 1, 2, 3}) AppendInt32(expected, v);
  EXPECT_EQ(writer.storage().ReadAllBytes(), expected);
}

TEST_F(FormatTest, TagLengthsCountUtf8Bytes) {
  const std::string longTag(130, 't');
  SaveStore::Save(1, "t.sav?tag=" + longTag);
  save::Bytes file = FileBytes("t.sav");
  EXPECT_EQ(save::Bytes(file.begin() + 1, file.begin() + 3), BytesOf({0x82, 0x01}));

  SaveStore::Save(1, "u.sav?tag=\xC3\xA9t\xC3\xA9");  // "été": three characters, five bytes
  EXPECT_EQ(FileBytes("u.sav")[1], 5);
}

TEST_F(FormatTest, TheStreamedModeWritesTheSameBytes) {
  SaveStore::Save(std::string("lantern"), "s.sav?tag=a");
  // Both files need the same saves in the same order, as they are compared whole.
  SaveStore::Save(9, "s.sav?tag=b");
  SaveSettings streamed;
  streamed.streamMode = 1;
  streamed.bufferSize = 3;  // chunks much smaller than the data
  SaveStore::Save(std::string("lantern"), "t.sav?tag=a", streamed);
  SaveStore::Save(9, "t.sav?tag=b", streamed);
  EXPECT_EQ(FileBytes("t.sav"), FileBytes("s.sav"));
  EXPECT_FALSE(std::filesystem::exists(Saves() / "t.sav.tmp"));
  EXPECT_EQ(SaveStore::Load<std::string>("t.sav?tag=a", streamed), "lantern");
}

TEST_F(FormatTest, UntypedPayloadsMatchTheirTypedShapes) {
  const SaveTypeSerializer* ints = SaveTypeManager::GetSerializer(SaveTypeOf<int>());
  const std::vector<SaveValue> values{SaveValue(1), SaveValue(2)};
  SaveWriter untyped(SaveSettings(SaveLocation::Memory));
  const int length = 2;
  untyped.WriteUntypedArray(std::span(&length, 1), values, ints);
  untyped.WriteUntypedCollection(values, ints);
  const std::pair<SaveValue, SaveValue> entry{SaveValue(3), SaveValue(4)};
  untyped.WriteUntypedDictionary(std::span(&entry, 1), ints, ints);

  save::Bytes expected;
  for (int v : {1, 1, 1, 2}) AppendInt32(expected, v);  // rank 1, upper bound 1, the elements
  expected.push_back(0);
  for (int v : {2, 1, 2}) AppendInt32(expected, v);
  expected.push_back(0), expected.push_back(0);
  for (int v : {1, 3, 4}) AppendInt32(expected, v);
  EXPECT_EQ(untyped.storage().ReadAllBytes(), expected);
}

TEST(Binary, StringLengthsUseAtMostFiveBytes) {
  // Each byte carries seven bits and its top bit says that more follow. Five bytes already cover
  // 32 bits, so a fifth that still asks for more is refused.
  MemoryStream stream(BytesOf({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}));
  BinaryReader reader(stream);
  EXPECT_THROW(reader.ReadStringView(), SaveFormatException);
  MemoryStream huge(BytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}));  // 2^31 - 1 bytes, one present
  BinaryReader hugeReader(huge);
  EXPECT_THROW(hugeReader.ReadStringView(), SaveEndOfDataException);
}

}  // namespace
}  // namespace save_test
