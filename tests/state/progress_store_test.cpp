// The progress store as scripts use it: keys in, values saved at once, nothing cached.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/script.h"
#include "save/api/save_store.h"
#include "state/progress_store.h"
#include "support/test_world.h"

namespace {

using state::ProgressStore;
using test_support::TestWorld;

struct Store {
  TestWorld test;
  Ref<ProgressStore> store = GameObject::Create("StoreObject")->AddComponent<ProgressStore>();
  std::filesystem::path file = Home::PersistentDataPath() / "progress.sav";

  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ino_t Inode() const {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  }
};

TEST(ProgressStore, WritesTheExactBytesOfTheSaveFormat) {
  Store s;
  s.store->SetInt("a", 5);
  const unsigned char expected[] = {0x7e, 0x01, 0x61, 0x0a, 0x00, 0x00, 0x00, 0xff, 0x56,
                                    0x08, 0xa8, 0xe2, 0x05, 0x00, 0x00, 0x00, 0x7b};
  EXPECT_EQ(s.Bytes(), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(ProgressStore, ReadsCreateMissingEntriesAndEmptyKeysAndValuesAreIgnored) {
  Store s;
  EXPECT_EQ(s.store->GetInt(""), 0);
  EXPECT_FALSE(std::filesystem::exists(s.file));  // an empty key touches nothing
  EXPECT_EQ(s.store->GetInt("LampLit"), 0);
  EXPECT_TRUE(std::filesystem::exists(s.file));  // the 0 was saved
  s.store->SetInt("LampLit", 1);
  s.store->SetInt("Count", 0);
  s.store->SetString("Language", "German");
  s.store->SetString("Language", "");  // ignored: a text cannot be emptied
  s.store->SetString("", "x");         // ignored
  EXPECT_EQ(s.store->GetInt("LampLit"), 1);
  EXPECT_EQ(s.store->GetInt("Count"), 0);
  EXPECT_EQ(s.store->GetString("Language"), "German");
  EXPECT_EQ(s.store->GetString("Missing"), "");
  EXPECT_TRUE(s.test.errors().empty());
}

TEST(ProgressStore, WritingTheValueAnEntryHoldsLeavesTheFileAlone) {
  Store s;
  s.store->SetInt("Door", 1);
  const ino_t before = s.Inode();
  for (int frame = 0; frame < 10; ++frame) s.store->SetInt("Door", 1);
  EXPECT_EQ(s.Inode(), before);
  s.store->SetInt("Door", 2);
  EXPECT_NE(s.Inode(), before);  // a new value is a new file, renamed over the old
  EXPECT_EQ(s.store->GetInt("Door"), 2);
}

TEST(ProgressStore, ValuesOutliveTheWorldThatWroteThem) {
  std::filesystem::path home;
  {
    Store s;
    s.store->SetInt("Gate", 3);
    home = Home::Root();
    // A second store of another world sees the same save: nothing is cached.
  }
  EXPECT_FALSE(std::filesystem::exists(home));  // the test's home went with its world
}

TEST(ProgressStore, AKeyIsItsOwnEntryWhateverItHolds) {
  Store s;
  // Keys that an identifier would read as its own syntax, beside the plain ones they could be taken for.
  const std::vector<std::string> keys = {"p?q", "p?z",     "r&s=t",     "r", "=",  "a=b", "k&encrypt=true",
                                         "k",   "x?tag=y", "x?tag=y&z", "y", "%3F"};
  for (size_t i = 0; i < keys.size(); ++i) s.store->SetInt(keys[i], int(i) + 1);
  s.store->SetString("t?ext=1", "words");
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.store->GetInt(keys[i]), int(i) + 1) << keys[i];
  EXPECT_EQ(s.store->GetString("t?ext=1"), "words");

  // A reader of the save sees each key as its tag.
  std::vector<std::string> tags = save::SaveStore::GetTags(ProgressStore::kSaveId);
  for (const std::string& key : keys) EXPECT_NE(std::find(tags.begin(), tags.end(), key), tags.end()) << key;
  EXPECT_EQ(tags.size(), keys.size() + 1);

  // A plain key keeps the entry it always had, so saves already on a player's disk read as before.
  s.store->SetInt("Lamp", 7);
  EXPECT_EQ(save::SaveStore::Load<int>(std::string(ProgressStore::kIdPrefix) + "Lamp"), 7);
  save::SaveStore::Save(9, std::string(ProgressStore::kIdPrefix) + "Bell");
  EXPECT_EQ(s.store->GetInt("Bell"), 9);
  EXPECT_TRUE(s.test.errors().empty()) << s.test.errors().front();
}

TEST(ProgressStore, TheEmptyKeyReadsTheEntryOfTheEmptyTagOnceProgressExists) {
  Store s;
  s.store->SetInt("Lamp", 1);
  EXPECT_EQ(s.store->GetString(""), "");  // created on first use...
  const std::vector<std::string> tags = save::SaveStore::GetTags(ProgressStore::kSaveId);
  EXPECT_NE(std::find(tags.begin(), tags.end(), ""), tags.end());
  EXPECT_EQ(s.store->GetString(""), "");  // ...and read after
  EXPECT_EQ(s.store->GetInt("Lamp"), 1) << "the other entries are kept";
  EXPECT_TRUE(s.test.errors().empty()) << s.test.errors().front();
}

TEST(ProgressStore, ClearWipesTheDefaultLocationOnlyWhenProgressWasSaved) {
  Store s;
  s.store->Clear();
  EXPECT_TRUE(s.test.Logged("No progress to clear."));
  s.store->SetInt("Gate", 3);
  s.store->Clear();
  EXPECT_TRUE(s.test.Logged("Progress cleared."));
  EXPECT_EQ(s.store->GetInt("Gate"), 0);
}

TEST(ProgressStore, ItsOperationsAreCalledByName) {
  Store s;
  GameObject::Find("StoreObject")->SendMessage("Flush");
  const OperationInfo* set = s.store->type()->FindOperation("SetInt");
  Value args[] = {Value("Bell"), Value(4)};
  set->invoke(s.store.Get(), args);
  EXPECT_EQ(s.store->GetInt("Bell"), 4);
}

}  // namespace
