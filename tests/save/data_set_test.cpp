// Saves read without asking for types: whole files into a data set, entries of any type, payloads whose
// element types only their stored hashes tell, raw bytes and folder listings.

#include <gtest/gtest.h>

#include <queue>
#include <stack>
#include <string>

#include "engine/math.h"
#include "save/api/save_store.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;

using DataSetTest = SaveTest;

// Gives the untyped writer and reader calls below the serializer they take in place of a template
// parameter.
const SaveTypeSerializer* SerializerOf(const SaveType& type) { return SaveTypeManager::GetSerializer(type); }

// Five shapes go into one file in five separate saves, and one LoadAll must rebuild them with no
// type given. The tags come back newest first, the reverse of the order of saving.
TEST_F(DataSetTest, AWholeFileComesBackByTagAsItsHeadersDescribe) {
  SaveStore::Save(7, "all.sav?tag=one");
  SaveStore::SaveList(std::vector<std::string>{"a", "b", "c"}, "all.sav?tag=two");
  std::stack<int> stack;
  // 3 is pushed last, so it must be on top again after loading; a stack restored in the wrong
  // order would show 1.
  for (int v : {1, 2, 3}) stack.push(v);
  SaveStore::SaveStack(stack, "all.sav?tag=three");
  Dictionary<std::string, int> dictionary;
  dictionary.Set("k", 4);
  SaveStore::SaveDictionary(dictionary, "all.sav?tag=four");
  SaveStore::SaveArray(std::vector<float>{1.5f, 2.5f}, "all.sav?tag=five");

  const SaveDataSet all = SaveStore::LoadAll("all.sav");
  EXPECT_EQ(all.GetTags(), (std::vector<std::string>{"five", "four", "three", "two", "one"}));
  // The same entry can be asked for as a SaveValue or as its own type.
  EXPECT_EQ(all.Get<SaveValue>("one"), SaveValue(7));
  EXPECT_EQ(all.Get<int>("one"), 7);
  EXPECT_EQ(all.GetList<std::string>("two"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(all.GetStack<int>("three").top(), 3);
  EXPECT_EQ((all.GetDictionary<std::string, int>("four")["k"]), 4);
  EXPECT_EQ(all.GetArray<float>("five"), (std::vector<float>{1.5f, 2.5f}));
  EXPECT_TRUE(all.TagExists("two"));

  // Another shape than held, another element type, a missing tag.
  EXPECT_THROW(all.GetList<int>("five"), engine::NullReferenceException);
  EXPECT_THROW(all.GetQueue<int>("two"), engine::NullReferenceException);
  // Here the shape fits, since "two" is a list, and only the element type differs. That gives the
  // cast error instead of the null reference that a wrong shape gives.
  EXPECT_THROW(all.GetList<int>("two"), engine::InvalidCastException);
  // Drops whatever has been logged so far, so that the count of one below belongs to the missing
  // tag alone.
  TakeErrors();
  // Asked for as a SaveValue, a missing tag gives an empty value and one logged error; nothing is
  // thrown.
  EXPECT_EQ(all.Get<SaveValue>("six"), SaveValue());
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// Two entries under one tag can only be told apart by how they are read: LoadAll goes through the
// whole file and keeps the last, while a read by tag stops at the first match.
TEST_F(DataSetTest, ALaterEntryOfATagWinsInTheSetTheEarlierOneByTag) {
  SaveWriter writer(SaveSettings("twice.sav"));
  // Entries written straight to a writer do not replace each other, so both stay in the file and
  // GetTags lists "one" twice.
  writer.WriteEntry(1, "one");
  writer.WriteEntry(2, "one");
  writer.Save(false);
  EXPECT_EQ(SaveStore::LoadAll("twice.sav").Get<int>("one"), 2);
  EXPECT_EQ(SaveStore::LoadObject("twice.sav?tag=one"), SaveValue(1));
  EXPECT_EQ(SaveStore::LoadObject("twice.sav?tag=none"), SaveValue());
  EXPECT_EQ(SaveStore::GetTags("twice.sav"), (std::vector<std::string>{"one", "one"}));
  // A file of no bytes has no tags and gives an empty value; it does not count as damaged.
  SaveStore::SaveRaw(Bytes{}, "empty.sav");
  EXPECT_TRUE(SaveStore::GetTags("empty.sav").empty());
  EXPECT_EQ(SaveStore::LoadObject("empty.sav?tag=one"), SaveValue());
}

TEST_F(DataSetTest, UnknownKindsAndTwoDimensionsReadAsTheirHeadersSay) {
  // A kind byte no writer assigns gives none and leaves the next entry readable.
  Bytes data = {126, 1, 'k', 7, 0, 0, 0, 90, 255};
  // The length 7 above covers the kind byte 90, the 255, these four hash bytes and the closing
  // 123. With it a reader can step over an entry whose kind it does not know.
  AppendInt32(data, SerializerOf(SaveTypeOf<int>())->hash());
  data.push_back(123);
  SaveWriter later(SaveSettings(SaveLocation::Memory));
  later.WriteEntry(5, "after");
  // The bytes of a memory writer are complete entries, so they can be joined to others as they
  // are.
  const Bytes entry = later.storage().ReadAllBytes();
  data.insert(data.end(), entry.begin(), entry.end());
  // A two-dimensional array read as a one-dimensional one: its rank is taken as the element count.
  SaveWriter grid(SaveSettings(SaveLocation::Memory));
  // One cell stores the rank 2, the upper bounds 0 and 0, then the 9. Read as one-dimensional, the
  // 2 becomes the count and the two bounds become the elements, so the 9 is not reached.
  Array2D<int> cells({1, 1});
  cells(0, 0) = 9;
  grid.WriteArrayEntry(cells, "grid");
  const Bytes gridEntry = grid.storage().ReadAllBytes();
  data.insert(data.end(), gridEntry.begin(), gridEntry.end());
  WriteFile("odd.sav", data);

  const SaveDataSet all = SaveStore::LoadAll("odd.sav");
  EXPECT_EQ(all.Get<SaveValue>("k"), SaveValue());
  EXPECT_EQ(all.Get<int>("after"), 5);
  EXPECT_EQ(all.GetArray<int>("grid"), (std::vector<int>{0, 0}));  // the two upper bounds
  const auto headers = SaveReader(SaveSettings("odd.sav")).GetHeaders();
  // The header keeps the kind byte as stored, even where no value can be made from it.
  EXPECT_EQ(headers["k"].kind, 90);
  // The header says array for a grid as well, so nothing in the kind tells LoadAll that there are
  // two dimensions.
  EXPECT_EQ(headers["grid"].kind, SaveKind::kArray);
}

// The three entries differ in scheme, and the last is not encrypted at all. The reader is given
// only the password, so how to read each entry must come from the entry itself.
TEST_F(DataSetTest, EncryptedEntriesDecryptWithTheReadersPassword) {
  SaveStore::Save(std::string("secret"), "locked.sav?tag=a&encrypt=true&encryptiontype=xor&password=p");
  SaveStore::Save(3, "locked.sav?tag=b&encrypt=true&password=p");
  SaveStore::Save(4, "locked.sav?tag=c");
  const SaveDataSet all = SaveStore::LoadAll("locked.sav?password=p");
  EXPECT_EQ(all.Get<std::string>("a"), "secret");
  EXPECT_EQ(all.Get<int>("b"), 3);
  EXPECT_EQ(all.Get<int>("c"), 4);
}

TEST_F(DataSetTest, ReadsByRunTimeTypeMakeCollectionsOfTheSerializersTypes) {
  const SaveTypeSerializer* ints = SerializerOf(SaveTypeOf<int>());
  const SaveTypeSerializer* texts = SerializerOf(SaveTypeOf<std::string>());
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  // The product of the lengths must match the number of items: 2 times 3 for the six values below.
  const int lengths[] = {2, 3};
  std::vector<SaveValue> six;
  for (int i = 0; i < 6; ++i) six.emplace_back(i);
  writer.WriteUntypedArray(lengths, six, ints);
  // "x" is there twice on purpose: the collection is written as given, and reading it as a set
  // drops the repeat.
  const std::vector<SaveValue> words{SaveValue("x"), SaveValue("y"), SaveValue("x")};
  writer.WriteUntypedCollection(words, texts);
  writer.WriteUntypedCollection({}, texts);
  const std::pair<SaveValue, SaveValue> pair{SaveValue("k"), SaveValue(1)};
  writer.WriteUntypedDictionary(std::span(&pair, 1), texts, ints);

  // These reads name no tag, so the reader simply moves on through the data. They must follow the
  // order of the writes above: array, words, empty collection, dictionary.
  SaveReader reader(writer.storage().ReadAllBytes(), SaveSettings(SaveLocation::Memory));
  const SaveArrayValue array = reader.ReadArray(ints).As<SaveArrayValue>();
  EXPECT_EQ(array.lengths, (std::vector<int>{2, 3}));
  EXPECT_EQ(*array.elementType, SaveTypeOf<int>());
  EXPECT_EQ(array.items[4], SaveValue(4));
  // Items lie row by row, so in a 2 by 3 array item 4 is at row 4 / 3 = 1 and column 4 % 3 = 1.
  EXPECT_EQ(SaveReader::IndicesOf(array, 4), (std::vector<int>{1, 1}));
  const SaveCollectionValue set =
      reader.ReadCollection(SaveGeneric::HashSet, texts).As<SaveCollectionValue>();
  EXPECT_EQ(set.items, (std::vector<SaveValue>{SaveValue("x"), SaveValue("y")}));
  // An empty collection reads as an empty queue that still knows its element type, not as an empty
  // SaveValue.
  EXPECT_EQ(reader.ReadCollection(SaveGeneric::Queue, texts),
            SaveReader::CreateGeneric(SaveGeneric::Queue, SaveTypeOf<std::string>()));
  const SaveDictionaryValue dictionary =
      reader.ReadDictionary(SaveGeneric::Dictionary, texts, ints).As<SaveDictionaryValue>();
  EXPECT_EQ(dictionary.entries[SaveValue("k")], SaveValue(1));

  // Both calls fail because of their arguments. The data is used up by now, yet neither reports
  // its end.
  EXPECT_THROW(reader.ReadCollection(SaveGeneric::Dictionary, texts), engine::InvalidCastException);
  EXPECT_THROW(reader.ReadArray(nullptr), engine::NullReferenceException);
  EXPECT_TRUE(SaveReader::IsCollectionType(SaveTypeOf<std::vector<int>>()));
  EXPECT_TRUE(SaveReader::IsCollectionType(SaveTypeOf<Array2D<int>>()));
  EXPECT_TRUE(SaveReader::IsCollectionType(SaveTypeOf<std::queue<int>>()));
  // A string has characters and a vector has components, but both count as single values.
  EXPECT_FALSE(SaveReader::IsCollectionType(SaveTypeOf<std::string>()));
  EXPECT_FALSE(SaveReader::IsCollectionType(SaveTypeOf<engine::Vector3>()));
}

TEST_F(DataSetTest, RawDataIsTheBytesThemselves) {
  SaveStore::Save(1, "raw.sav?tag=x");
  // Saving no bytes still replaces the file, so the entry saved before is gone and the file
  // remains, empty.
  SaveStore::SaveRaw(Bytes{}, "raw.sav");
  EXPECT_TRUE(FileBytes("raw.sav").empty());
  SaveStore::SaveRaw(std::string_view("ab"), "raw.sav");
  // Appending nothing leaves the file as it is.
  SaveStore::AppendRaw(Bytes{}, "raw.sav");
  SaveStore::AppendRaw(std::string_view("c"), "raw.sav");
  EXPECT_EQ(SaveStore::LoadRaw("raw.sav"), BytesOf({'a', 'b', 'c'}));
  SaveSettings appending("raw.sav");
  appending.writeMode = 1;
  SaveStore::SaveRaw(std::string_view("z"), "raw.sav", appending);  // replaces, whatever the settings say
  EXPECT_EQ(SaveStore::LoadRaw("raw.sav?location=file"), BytesOf({'z'}));
  // Appending works where nothing is stored under the name yet; the result is just the new byte.
  SaveStore::AppendRaw(std::string_view("y"), "raw?location=playerprefs");
  EXPECT_EQ(SaveStore::LoadRaw("raw?location=playerprefs"), BytesOf({'y'}));
}

TEST_F(DataSetTest, FoldersListBareNames) {
  for (const char* name : {"a.sav", "b.dat", "sub/c.sav"}) SaveStore::SaveRaw(std::string_view("x"), name);
  // Only files directly in the folder are listed, so c.sav is missing here and appears below
  // without its "sub/".
  EXPECT_EQ(SaveStore::GetFiles(""), (std::vector<std::string>{"a.sav", "b.dat"}));
  EXPECT_EQ(SaveStore::GetFiles("", "*.sav"), (std::vector<std::string>{"a.sav"}));
  EXPECT_EQ(SaveStore::GetFiles("sub/"), (std::vector<std::string>{"c.sav"}));
  EXPECT_EQ(SaveStore::GetFolders(""), (std::vector<std::string>{"sub"}));
  EXPECT_TRUE(TakeErrors().empty());
  SaveStore::GetFiles("a.sav");
  EXPECT_EQ(TakeErrors().size(), 1u);  // not a folder: logged, and the folder it lies in listed
}

TEST_F(DataSetTest, LegacyCodesDescribeTheirTypes) {
  const SaveTypeSerializer* ints = SerializerOf(SaveTypeOf<int>());
  const SaveTypeSerializer* texts = SerializerOf(SaveTypeOf<std::string>());
  // 124 fills a place that has nothing to tell, which includes the element of a list whose
  // serializer is null.
  EXPECT_EQ(SaveStore::KindCodes(ints), (std::array<std::uint8_t, 3>{124, 2, 124}));
  EXPECT_EQ(SaveStore::KindCodes(nullptr, SaveKind::kList), (std::array<std::uint8_t, 3>{83, 124, 124}));
  EXPECT_EQ(SaveStore::KindCodes(ints, texts, SaveKind::kDictionary),
            (std::array<std::uint8_t, 3>{82, 1, 2}));
  EXPECT_EQ(SaveStore::DescribeType(124, 2, 124), "System.Int32");
  EXPECT_EQ(SaveStore::DescribeType(81, 11, 124), "UnityEngine.Vector3[]");
  EXPECT_EQ(SaveStore::DescribeType(83, 1, 124), "S<System.String>");
  // For a dictionary the third code is printed first: 1 is the string and 2 the int.
  EXPECT_EQ(SaveStore::DescribeType(82, 2, 1), "Dictionary<System.String, System.Int32>");
}

}  // namespace
}  // namespace save_test
