// Values come back as they were saved: every value type, every collection shape, at every location,
// plain and encrypted.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <stack>
#include <string>

#include "save/api/save_store.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;

using RoundTripTest = SaveTest;

// Ajar has the value 1, so a load that merely gave back a zeroed enum would yield Shut and fail
// the comparison.
enum class Door { Shut, Ajar, Open };

// Saves and loads through one identifier, with T named explicitly on the load, so the value is
// read back as exactly the type it was saved as. T needs operator==, and a value unequal to itself
// cannot be checked this way.
template <class T>
void ExpectRoundTrip(const T& value, const std::string& identifier) {
  SaveStore::Save(value, identifier);
  EXPECT_EQ(SaveStore::Load<T>(identifier), value) << identifier;
}

TEST_F(RoundTripTest, EveryValueType) {
  // One file, so that every save also carries all the entries before it through the merge.
  const std::string file = "values.sav?tag=";
  ExpectRoundTrip(true, file + "bool");
  ExpectRoundTrip(std::uint8_t(200), file + "byte");
  ExpectRoundTrip(std::int8_t(-100), file + "sbyte");
  ExpectRoundTrip(char16_t(u'ß'), file + "char");
  ExpectRoundTrip(std::int16_t(-30000), file + "short");
  ExpectRoundTrip(std::uint16_t(60000), file + "ushort");
  ExpectRoundTrip(std::numeric_limits<std::int32_t>::min(), file + "int");
  ExpectRoundTrip(std::uint32_t(4000000000u), file + "uint");
  ExpectRoundTrip(std::numeric_limits<std::int64_t>::max(), file + "long");
  // Only the top bit is set: 9223372036854775808, one more than the largest int64, so handling it
  // as a signed number would show.
  ExpectRoundTrip(std::uint64_t(1) << 63, file + "ulong");
  ExpectRoundTrip(-2.75f, file + "float");
  ExpectRoundTrip(1e300, file + "double");
  ExpectRoundTrip(Decimal{12345, 0, 0, 2u << 16}, file + "decimal");
  // The three escaped bytes are the UTF-8 form of one dash, so the byte count and the character
  // count of this text differ. The space after \x94 also ends the escape.
  ExpectRoundTrip(std::string("Lantern \xE2\x80\x94 lit"), file + "string");
  ExpectRoundTrip(std::string(), file + "empty");
  ExpectRoundTrip(Door::Ajar, file + "enum");
  // Unspecified is the kind a load gives back, so the date can be compared whole here.
  ExpectRoundTrip(DateTime{637000000000000000, DateTimeKind::Unspecified}, file + "date");

  // NaN is unequal even to itself, so the helper would report a failure for a correct load.
  SaveStore::Save(std::numeric_limits<float>::quiet_NaN(), file + "nan");
  EXPECT_TRUE(std::isnan(SaveStore::Load<float>(file + "nan")));
  // Eleven more entries have gone into the file since this one was written, and it must have
  // survived each of those merges.
  EXPECT_EQ(SaveStore::Load<std::int32_t>(file + "int"), std::numeric_limits<std::int32_t>::min());
}

// Only the ticks survive a save: a Local date of 42 ticks returns as an Unspecified date of 42
// ticks. Code that depends on the kind has to set it again after loading.
TEST_F(RoundTripTest, ADateComesBackWithItsTicksAndNoKind) {
  SaveStore::Save(DateTime{42, DateTimeKind::Local}, "d.sav?tag=d");
  const DateTime read = SaveStore::Load<DateTime>("d.sav?tag=d");
  EXPECT_EQ(read.ticks, 42);
  EXPECT_EQ(read.kind, DateTimeKind::Unspecified);
}

// All nine collections are saved into one file before the first is read, so each load must pick
// its own tag out from among eight others.
TEST_F(RoundTripTest, EveryCollectionShape) {
  const std::string file = "shapes.sav?tag=";
  const std::vector<std::string> words{"oak", "", "mill"};
  SaveStore::SaveArray(words, file + "array");
  SaveStore::SaveList(std::vector<int>{3, 1, 2}, file + "list");
  // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
  // cannot be treated like the other element types.
  SaveStore::SaveArray(std::vector<bool>{true, false, true}, file + "bools");

  Array2D<int> grid({2, 3});
  Array3D<std::int16_t> cube({2, 1, 2});
  // Filled by flat index, so that every element differs and a swapped dimension or a wrong stride
  // would show.
  for (std::size_t i = 0; i < grid.size(); ++i) grid.items()[i] = int(i * 10);
  for (std::size_t i = 0; i < cube.size(); ++i) cube.items()[i] = std::int16_t(-int(i));
  SaveStore::Save2DArray(grid, file + "grid");
  SaveStore::Save3DArray(cube, file + "cube");

  Dictionary<std::string, float> weights;
  weights.Set("rope", 1.5f);
  weights.Set("anchor", 90.0f);
  weights.Set("bell", 12.0f);
  SaveStore::SaveDictionary(weights, file + "dictionary");

  HashSet<int> seen;
  for (int v : {5, 3, 9}) seen.Add(v);
  SaveStore::SaveHashSet(seen, file + "set");

  std::queue<std::string> queue;
  for (const char* v : {"first", "second"}) queue.push(v);
  SaveStore::SaveQueue(queue, file + "queue");

  std::stack<int> stack;
  for (int v : {1, 2, 3}) stack.push(v);
  SaveStore::SaveStack(stack, file + "stack");

  EXPECT_EQ(SaveStore::LoadArray<std::string>(file + "array"), words);
  // The preprocessor does not see braces or angle brackets as grouping, so the extra parentheses
  // keep these commas from splitting the macro's arguments.
  EXPECT_EQ(SaveStore::LoadList<int>(file + "list"), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(SaveStore::LoadArray<bool>(file + "bools"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(SaveStore::Load2DArray<int>(file + "grid"), grid);
  // The last index runs fastest: row 1, column 2 of a 2 by 3 grid is flat index 1 * 3 + 2 = 5,
  // which was filled with 50.
  EXPECT_EQ(SaveStore::Load2DArray<int>(file + "grid")(1, 2), 50);
  EXPECT_EQ(SaveStore::Load3DArray<std::int16_t>(file + "cube"), cube);
  EXPECT_EQ((SaveStore::LoadDictionary<std::string, float>(file + "dictionary")), weights);
  EXPECT_EQ(SaveStore::LoadHashSet<int>(file + "set"), seen);
  EXPECT_EQ(SaveStore::LoadQueue<std::string>(file + "queue"), queue);
  const std::stack<int> read = SaveStore::LoadStack<int>(file + "stack");
  EXPECT_EQ(read, stack);
  // 3 was pushed last and must be on top again; pushing the elements back in the opposite order
  // would leave 1 there.
  EXPECT_EQ(read.top(), 3);
}

TEST_F(RoundTripTest, ReadsIntoExistingArraysAndLists) {
  SaveStore::SaveArray(std::vector<int>{4, 5}, "into.sav?tag=a");
  std::vector<int> target(3, 0);
  // Plain ints cannot be read into: each element logs and stays; the stored count is honoured.
  SaveStore::LoadArrayInto("into.sav?tag=a", target);
  // Two elements are stored and the target has three: a longer target is accepted, and it is
  // neither shrunk nor filled.
  EXPECT_EQ(target, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(Logged("cannot read into"));
  // One slot for two stored elements: a target that is too short throws instead of growing.
  std::vector<int> tooSmall(1, 0);
  EXPECT_THROW(SaveStore::LoadArrayInto("into.sav?tag=a", tooSmall), engine::IndexOutOfRangeException);
}

TEST_F(RoundTripTest, ValuesOfAnyTypeKeepTheirOwnTypes) {
  const std::vector<SaveValue> mixed{SaveValue(7), SaveValue(std::string("rope")), SaveValue(2.5),
                                     SaveValue()};
  // The range stops before the empty fourth value, so three values are written.
  SaveStore::SaveList(std::vector<SaveValue>(mixed.begin(), mixed.end() - 1), "any.sav?tag=mixed");
  const std::vector<SaveValue> read = SaveStore::LoadList<SaveValue>("any.sav?tag=mixed");
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].As<int>(), 7);
  EXPECT_EQ(read[1].As<std::string>(), "rope");
  EXPECT_EQ(read[2].As<double>(), 2.5);
  // As does not convert between number types: a value holding an int refuses to be read as a
  // float.
  EXPECT_THROW(read[0].As<float>(), engine::InvalidCastException);

  // A single value declared as any type is saved as the type it holds.
  SaveStore::Save(SaveValue(std::int64_t(9)), "any.sav?tag=one");
  EXPECT_EQ(SaveStore::Load<std::int64_t>("any.sav?tag=one"), 9);
  // An empty value holds no type to save it as, so the save throws.
  EXPECT_THROW(SaveStore::Save(SaveValue(), "any.sav?tag=none"), engine::NullReferenceException);
}

TEST_F(RoundTripTest, AtEveryLocationAndEncryption) {
  // Each base ends in an open "tag=" that the loop completes by appending a name, which is why the
  // tag has to be the last parameter.
  const char* identifiers[] = {
      "r.sav?tag=",
      "r.sav?encrypt=true&password=oak&tag=",
      "r.sav?encrypt=true&encryptiontype=xor&password=oak&tag=",
      "r.sav?location=prefs&tag=",
      "r.sav?location=prefs&encrypt=true&tag=",
      "folder/deeper/r.sav?tag=",
  };
  for (const char* base : identifiers) {
    const std::string id = base;
    SaveStore::Save(std::string("mill"), id + "word");
    SaveStore::SaveList(std::vector<double>{1.25, -8}, id + "list");
    SaveStore::Save(11, id + "count");
    EXPECT_EQ(SaveStore::Load<std::string>(id + "word"), "mill") << id;
    EXPECT_EQ(SaveStore::LoadList<double>(id + "list"), (std::vector<double>{1.25, -8})) << id;
    EXPECT_EQ(SaveStore::Load<int>(id + "count"), 11) << id;
    EXPECT_TRUE(SaveStore::Exists(id + "count")) << id;
    // Several bases share the name r.sav, so without this an encrypted round would start on the
    // plain entries of an earlier one.
    SaveStore::Delete(base);  // the file or the key, for the next round
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// The loads give a password but not encrypt=true, so whether the entry is encrypted must come from
// the stored data. A wrong password raises an exception and does not return garbled text.
TEST_F(RoundTripTest, EncryptedEntriesNeedTheirPassword) {
  SaveStore::Save(std::string("secret"), "p.sav?tag=s&encrypt=true&password=right");
  EXPECT_THROW(SaveStore::Load<std::string>("p.sav?tag=s&password=wrong"), SaveFormatException);
  EXPECT_EQ(SaveStore::Load<std::string>("p.sav?tag=s&password=right"), "secret");
  // The bytes themselves never show the text.
  const Bytes file = FileBytes("p.sav");
  EXPECT_EQ(std::search(file.begin(), file.end(), std::begin("secret"), std::end("secret") - 1), file.end());
}

TEST_F(RoundTripTest, TheMemoryLocationKeepsWhatItStored) {
  SaveWriter writer(SaveSettings("m.sav?location=memory&tag=a"));
  writer.WriteEntry(3, "a");
  writer.Save();
  // The reader is given the bytes directly, because the writer's own storage is the one place
  // where a memory save exists.
  SaveReader reader(writer.storage().ReadAllBytes(), SaveSettings(SaveLocation::Memory));
  EXPECT_EQ(reader.Read<int>("a"), 3);
  // The identifier names m.sav, yet at the memory location that name creates no file.
  EXPECT_FALSE(std::filesystem::exists(Saves() / "m.sav"));
}

}  // namespace
}  // namespace save_test
