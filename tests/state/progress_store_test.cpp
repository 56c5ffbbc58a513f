// The progress store as scripts use it: keys in, values saved at once, nothing cached.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

#include "engine/platform/files.h"
#include "engine/script.h"
#include "save/api/save_store.h"
#include "state/progress_store.h"
#include "support/test_world.h"

namespace {

using state::ProgressSaveReport;
using state::ProgressStore;
using state::SaveRefusal;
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

// ---- A save that does not read whole ------------------------------------------------------------------

/// Where each entry of save data ends, read from the bytes as the format lays them out: marker, tag
/// length (one byte for these short tags), tag, int32 length, then that many bytes.
std::vector<std::size_t> EntryEnds(const std::string& bytes) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t tagLength = static_cast<unsigned char>(bytes[at + 1]);
    const std::size_t lengthAt = at + 2 + tagLength;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
      length = length << 8 | static_cast<unsigned char>(bytes[lengthAt + size_t(i)]);
    at = lengthAt + 4 + length;
    ends.push_back(at);
  }
  return ends;
}

TEST(ProgressStore, ASaveCutShortKeepsEveryEntryBeforeTheCutAndReadsOn) {
  // Written oldest first; the save holds the newest first, so a cut takes the oldest.
  const std::vector<std::pair<std::string, std::string>> texts = {{"Language", "Russian"},
                                                                  {"ContinueScene", "Landing"}};
  const std::vector<std::pair<std::string, int>> numbers = {{"GameStarted", 1}, {"ItemSlot1", 3}, {"Jar", 1}};
  std::string whole;
  {
    Store s;
    for (const auto& [key, value] : texts) s.store->SetString(key, value);
    for (const auto& [key, value] : numbers) s.store->SetInt(key, value);
    whole = s.Bytes();
  }
  const std::vector<std::size_t> ends = EntryEnds(whole);
  ASSERT_EQ(ends.size(), 5u);
  ASSERT_EQ(ends.back(), whole.size());

  for (std::size_t length = whole.size() - 1; length >= 1; --length) {
    SCOPED_TRACE(length);
    Store s;
    std::filesystem::create_directories(s.file.parent_path());
    std::ofstream(s.file, std::ios::binary) << whole.substr(0, length);
    // The newest entries lie first: those that end within the cut are kept.
    std::size_t kept = 0;
    while (kept < ends.size() && ends[kept] <= length) ++kept;
    const bool atABoundary = kept > 0 ? ends[kept - 1] == length : false;

    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const std::size_t entry = numbers.size() - 1 - i;  // GameStarted is the third newest
      EXPECT_EQ(s.store->GetInt(numbers[i].first), entry < kept ? numbers[i].second : 0) << numbers[i].first;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::size_t entry = ends.size() - 1 - i;
      EXPECT_EQ(s.store->GetString(texts[i].first), entry < kept ? texts[i].second : "") << texts[i].first;
    }
    EXPECT_TRUE(s.test.errors().empty()) << s.test.errors().front();
    const std::filesystem::path aside = Home::Root() / "progress.sav.damaged";
    const ProgressSaveReport& report = ProgressStore::SaveReport();
    if (atABoundary) {
      EXPECT_FALSE(report.damaged);  // whole entries and nothing more: nothing to mend
      EXPECT_FALSE(std::filesystem::exists(aside));
    } else {
      EXPECT_TRUE(report.damaged);
      EXPECT_EQ(report.entriesKept, int(kept));
      EXPECT_TRUE(s.test.Logged("The saved progress was damaged"));
      std::ifstream in(aside, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), whole.substr(0, length));
    }
  }
}

TEST(ProgressStore, ASaveThatStillSaysWhereToContinueStaysAStartedGame) {
  // As the game writes them: the mark of a started game first, so that it lies last in the save.
  std::string whole;
  {
    Store s;
    s.store->SetInt("GameStarted", 1);
    s.store->SetString("ContinueScene", "Landing");
    s.store->SetInt("Jar", 1);
    whole = s.Bytes();
  }
  const std::vector<std::size_t> ends = EntryEnds(whole);
  ASSERT_EQ(ends.size(), 3u);
  struct Case {
    std::size_t length;
    int started;
    const char* continueScene;
  };
  const Case cases[] = {{whole.size() - 1, 1, "Landing"}, {ends[1] - 1, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Store s;
    std::filesystem::create_directories(s.file.parent_path());
    std::ofstream(s.file, std::ios::binary) << whole.substr(0, c.length);
    EXPECT_EQ(s.store->GetInt("Jar"), 1);
    EXPECT_EQ(s.store->GetString("ContinueScene"), c.continueScene);
    EXPECT_EQ(s.store->GetInt("GameStarted"), c.started);
    EXPECT_TRUE(s.test.errors().empty()) << s.test.errors().front();
  }
}

// ---- A disk that refuses ---------------------------------------------------------------------------------

std::string DiskText(std::string_view key) {
  return save::SaveStore::Load<std::string>(std::string(ProgressStore::kIdPrefix) + std::string(key));
}
int DiskInt(std::string_view key) {
  return save::SaveStore::Load<int>(std::string(ProgressStore::kIdPrefix) + std::string(key));
}
bool OnDisk(std::string_view key) {
  return save::SaveStore::Exists(std::string(ProgressStore::kIdPrefix) + std::string(key));
}

TEST(ProgressStore, ARefusedWriteIsHeldAndTheNextChangeThatTakesWritesEverything) {
  Store s;
  s.store->SetInt("Door", 1);
  s.store->SetInt("Bell", 7);
  const std::string before = s.Bytes();

  engine::RefuseWrites(ENOSPC);
  s.store->SetInt("Door", 2);
  s.store->SetString("Language", "German");
  EXPECT_EQ(s.store->GetInt("Lamp"), 0);  // the missing entry's 0 is held too
  s.store->SetInt("Bell", 9);
  s.store->SetInt("Bell", 7);  // back to what the disk holds: nothing left to hold for it
  EXPECT_EQ(s.store->GetInt("Door"), 2);
  EXPECT_EQ(s.store->GetString("Language"), "German");
  EXPECT_EQ(s.store->GetInt("Bell"), 7);
  EXPECT_EQ(ProgressStore::SaveReport().refusal, SaveRefusal::DiskFull);
  EXPECT_EQ(ProgressStore::SaveReport().held, 3u);
  // Nothing that was refused claims to be on the disk.
  EXPECT_EQ(s.Bytes(), before);
  EXPECT_EQ(DiskInt("Door"), 1);
  EXPECT_FALSE(OnDisk("Language"));

  engine::RefuseWrites(EACCES);
  s.store->SetInt("Gate", 1);
  EXPECT_EQ(ProgressStore::SaveReport().refusal, SaveRefusal::FolderNotWritable);
  EXPECT_TRUE(s.test.errors().empty());
  EXPECT_EQ(std::count_if(s.test.log().begin(), s.test.log().end(),
                          [](const std::string& line) { return line.find("not being saved") != line.npos; }),
            1);  // said once, not at every refusal

  engine::RefuseWrites(0);
  s.store->SetInt("Fence", 1);
  EXPECT_EQ(DiskInt("Door"), 2);
  EXPECT_EQ(DiskText("Language"), "German");
  EXPECT_EQ(DiskInt("Gate"), 1);
  EXPECT_EQ(DiskInt("Fence"), 1);
  EXPECT_EQ(DiskInt("Bell"), 7);
  EXPECT_TRUE(OnDisk("Lamp"));
  EXPECT_EQ(ProgressStore::SaveReport().refusal, SaveRefusal::None);
  EXPECT_EQ(ProgressStore::SaveReport().held, 0u);
  EXPECT_EQ(ProgressStore::SaveReport().recoveries, 1);
}

TEST(ProgressStore, ClearDropsWhatTheDiskRefused) {
  Store s;
  engine::RefuseWrites(ENOSPC);
  s.store->SetInt("Door", 2);
  s.store->Clear();
  EXPECT_TRUE(s.test.Logged("Progress cleared."));
  EXPECT_EQ(ProgressStore::SaveReport().refusal, SaveRefusal::None);
  engine::RefuseWrites(0);
  EXPECT_EQ(s.store->GetInt("Door"), 0);
}

// The system's own refusals, in a child process: a file size limit, as a full disk gives, and a folder
// that cannot be written, for a user without root's rights.
TEST(ProgressStore, TheSystemsRefusalsAreHeldAndNamed) {
  Store s;
  s.store->SetInt("Door", 1);
  const auto fillTheDisk = [&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = rlim_t(s.Bytes().size());
    limit.rlim_max = RLIM_INFINITY;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
    s.store->SetString("Language", "A text longer than the file may grow");
    const bool held = s.store->GetString("Language") == "A text longer than the file may grow";
    std::_Exit(held && ProgressStore::SaveReport().refusal == SaveRefusal::DiskFull ? 0 : 1);
  };
  EXPECT_EXIT(fillTheDisk(), ::testing::ExitedWithCode(0), "");
  for (std::filesystem::path p = s.file.parent_path(); p != p.root_path(); p = p.parent_path())
    std::filesystem::permissions(p, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  std::filesystem::permissions(s.file, std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  std::filesystem::permissions(s.file.parent_path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        s.store->SetInt("Door", 2);
        const bool held = s.store->GetInt("Door") == 2;
        std::_Exit(held && ProgressStore::SaveReport().refusal == SaveRefusal::FolderNotWritable ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::permissions(s.file.parent_path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(s.store->GetInt("Door"), 1);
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
