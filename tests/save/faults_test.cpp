// Each of these guards a fault that the store once had: a wipe that could reach outside the save folder,
// writes that could lose saved progress, and reads that trusted damaged data.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "engine/platform/document.h"
#include "engine/platform/player_prefs.h"
#include "save/api/save_global_settings.h"
#include "save/api/save_store.h"
#include "save/format/tag_index.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;
namespace fs = std::filesystem;

using FaultTest = SaveTest;

/// A type that no serializer serves.
struct Unsaveable {
  int x = 0;
};

// Headers name a type by the hash of its full name, so entries put together by hand need the same
// hash.
std::int32_t HashOf(std::string_view fullName) { return SaveTypeSerializer::TypeHash(fullName); }

/// One entry: marker, tag, the length, then `body` (header and payload) and the terminator.
Bytes Entry(std::string_view tag, const Bytes& body) {
  // The tag's length is a single byte, so a tag built here can have at most 255 characters.
  Bytes entry = BytesOf({126, int(tag.size())});
  entry.insert(entry.end(), tag.begin(), tag.end());
  // The length counts the terminator too. An int's body is 9 bytes, the 255, four of hash and four
  // of value, so 10 is stored.
  AppendInt32(entry, std::int32_t(body.size() + 1));
  entry.insert(entry.end(), body.begin(), body.end());
  entry.push_back(123);
  return entry;
}

/// A header of `kind` (none for a single value) with the hash of `fullName`, then the payload ints.
Bytes Body(int kind, std::string_view fullName, std::initializer_list<std::int32_t> payload,
           Bytes tail = {}) {
  Bytes body;
  // A single value has no kind byte: its header starts directly with the 255.
  if (kind) body.push_back(std::uint8_t(kind));
  body.push_back(255);
  AppendInt32(body, HashOf(fullName));
  for (std::int32_t v : payload) AppendInt32(body, v);
  // `tail` is for payload bytes that do not fall into whole 32-bit ints.
  body.insert(body.end(), tail.begin(), tail.end());
  return body;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ---- Clearing the default location -------------------------------------------------------------------

TEST_F(FaultTest, ClearingWithoutASaveFolderDeletesNothing) {
  SaveStore::Save(1, "progress.sav?tag=a");
  // Taken while the home is still open, because the path cannot be worked out once it is closed.
  const fs::path saves = Saves();
  engine::Home::Close();  // no home: the save folder is unknown
  SaveStore::ClearDefaultLocation();
  EXPECT_TRUE(Logged("nothing was deleted"));
  EXPECT_TRUE(fs::exists(saves / "progress.sav"));
  // Nothing reaches the root, where a relative path would hang without its folder.
  EXPECT_THROW(SaveStore::Save(2, "progress.sav?tag=a"), SaveIoException);
  EXPECT_THROW(SaveStore::Load<int>("progress.sav?tag=a"), SaveIoException);
  // Questions are answered with false where saving and loading throw.
  EXPECT_FALSE(SaveStore::Exists("progress.sav"));
  EXPECT_FALSE(SaveStore::Holds(1, "progress.sav?tag=a"));
  // Clears the log, so the three errors counted below are one each for the file delete, the folder
  // delete and the rename.
  TakeErrors();
  SaveStore::Delete("progress.sav");
  SaveStore::Delete("rooms/");
  SaveStore::Rename("progress.sav", "other.sav");
  EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(FaultTest, ClearingTakesTheSaveFolderAsAPlainPath) {
  // A question mark in the home path must not cut it: "odd?home" is not "odd".
  ASSERT_EQ(engine::Home::Open(dir() / "odd?home"), std::nullopt);
  // This is the folder that would be hit if the home path were cut at its question mark.
  fs::create_directories(dir() / "odd");
  std::ofstream(dir() / "odd" / "keep.txt") << "not the game's";
  const fs::path outside = dir() / "outside.txt";
  std::ofstream(outside) << "linked to, not owned";
  SaveStore::Save(1, "progress.sav?tag=a");
  // Clearing must remove the link itself and not follow it to the file it points to.
  fs::create_symlink(outside, Saves() / "link");
  SaveStore::ClearDefaultLocation();
  EXPECT_FALSE(fs::exists(Saves()));
  EXPECT_TRUE(fs::exists(dir() / "odd" / "keep.txt"));
  EXPECT_TRUE(fs::exists(outside));
}

// ---- Identifiers whose tag was lost --------------------------------------------------------------------

TEST_F(FaultTest, DeleteAndRenameIgnoreAnIdentifierWithTwoQuestionMarks) {
  SaveStore::Save(1, "f.sav?tag=a");
  SaveStore::Save(2, "f.sav?tag=b");
  // The whole file is compared byte for byte afterwards, so even a rewrite with the same values in
  // another order would show.
  const Bytes before = FileBytes("f.sav");
  // With its tag lost, this identifier would name the whole file, and entry "b" would be deleted
  // as well.
  SaveStore::Delete("f.sav?tag=a?");
  SaveStore::Rename("f.sav?tag=a?x", "g.sav");
  // Here the source is fine and the destination is the broken one; the entry must stay under its
  // old tag.
  SaveStore::Rename("f.sav?tag=a", "f.sav?tag=c?");
  EXPECT_EQ(FileBytes("f.sav"), before);
  EXPECT_FALSE(fs::exists(Saves() / "g.sav"));
  EXPECT_TRUE(Logged("more than one '?'"));
}

// The source has to be looked up before the destination is touched, or a mistyped name would wipe
// a good save.
TEST_F(FaultTest, RenamingAMissingPreferenceKeepsTheDestination) {
  SaveStore::Save(3, "dest.sav?tag=a&location=prefs");
  const std::string before = engine::PlayerPrefs::GetString("dest.sav");
  SaveStore::Rename("missing.sav?location=prefs", "dest.sav?location=prefs");
  EXPECT_EQ(engine::PlayerPrefs::GetString("dest.sav"), before);
  EXPECT_EQ(SaveStore::Load<int>("dest.sav?tag=a&location=prefs"), 3);
}

// ---- Secrets -------------------------------------------------------------------------------------------

TEST_F(FaultTest, ThePasswordAndWebCredentialsAreSettings) {
  // The settings file is read directly here, so the defaults are compared with what it holds and
  // not with values repeated in the test.
  const engine::DataNode shipped =
      engine::ParseDataFile(SaveGlobalSettings::ShippedSettingsFile(), "settings.yaml");
  const engine::DataNode* section = shipped.Find("save");
  ASSERT_NE(section, nullptr);
  const SaveSettings settings;
  EXPECT_EQ(settings.encryptionPassword, section->Find("encryptionPassword")->AsString());
  EXPECT_EQ(settings.webUsername, section->Find("webUsername")->AsString());
  EXPECT_EQ(settings.webPassword, section->Find("webPassword")->AsString());
  EXPECT_FALSE(settings.encryptionPassword.empty());

  // The defaults are shared by the whole process. This copy is put back at the end, or later tests
  // would run with the password "other".
  const SaveProjectDefaults saved = SaveGlobalSettings::Defaults();
  SaveGlobalSettings::LoadProjectDefaults(
      *engine::ParseDataText("save:\n  encryptionPassword: other\n", "t").Find("save"));
  EXPECT_EQ(SaveSettings().encryptionPassword, "other");
  // An unknown key is refused, so a typing mistake cannot quietly leave the old password in force.
  EXPECT_THROW(SaveGlobalSettings::LoadProjectDefaults(
                   *engine::ParseDataText("save:\n  pasword: typo\n", "t").Find("save")),
               engine::DataError);
  SaveGlobalSettings::Defaults() = saved;
}

// Sends the password through each kind of message: a malformed identifier, a bad option, an
// unknown option, a missing tag and a failed decryption.
TEST_F(FaultTest, NoPasswordIsEverLogged) {
  const std::string secret = "hunter2-secret";
  SaveStore::Save(1, "s.sav?tag=a&encrypt=true&password=" + secret);
  SaveSettings("s.sav?password=" + secret + "?tag=a");
  EXPECT_THROW(SaveSettings("s.sav?password=" + secret + "&encrypt=maybe&odd"),
               engine::IndexOutOfRangeException);
  // The name of an unknown option may be logged, but not its value.
  SaveSettings("s.sav?webpassword=" + secret + "&unknown=" + secret);
  EXPECT_THROW(SaveStore::Load<int>("s.sav?tag=b&password=" + secret), SaveFormatException);
  // The wrong password contains the secret, so the search below would find it in a message too.
  EXPECT_THROW(SaveStore::Load<int>("s.sav?tag=a&password=wrong-" + secret), SaveFormatException);
  const std::vector<std::string> errors = TakeErrors();
  // Makes sure that the loop has messages to look through; with an empty log it would pass without
  // checking anything.
  EXPECT_GE(errors.size(), 4u);
  for (const std::string& error : errors) EXPECT_EQ(error.find(secret), std::string::npos) << error;
}

// ---- Writes that must not lose what was saved ------------------------------------------------------------

TEST_F(FaultTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  // Both stream modes must keep the same promise, so the whole sequence runs once for each.
  for (int streamMode : {0, 1}) {
    SCOPED_TRACE(streamMode);
    SaveSettings settings;
    settings.streamMode = streamMode;
    SaveStore::Save(1, "progress.sav?tag=a", settings);
    SaveStore::Save(2, "progress.sav?tag=b", settings);
    const Bytes before = FileBytes("progress.sav");
    // New content goes to this temporary name before it replaces the file. A folder of that name
    // makes the write fail while the old file is still whole.
    fs::create_directory(Saves() / "progress.sav.tmp");  // in the way of the temporary file
    EXPECT_THROW(SaveStore::Save(3, "progress.sav?tag=a", settings), SaveIoException);
    EXPECT_EQ(FileBytes("progress.sav"), before);
    fs::remove(Saves() / "progress.sav.tmp");
    // With the obstacle gone the same save succeeds, so the failure leaves nothing behind that
    // blocks later ones.
    SaveStore::Save(3, "progress.sav?tag=a", settings);
    EXPECT_EQ(SaveStore::Load<int>("progress.sav?tag=a"), 3);
    EXPECT_EQ(SaveStore::Load<int>("progress.sav?tag=b"), 2);
    // The second round must begin without the file of the first.
    SaveStore::Delete("progress.sav");
  }
}

TEST_F(FaultTest, AFailedWriteToAReadOnlyFolderKeepsTheOldFile) {
  SaveStore::Save(1, "progress.sav?tag=a");
  // The child runs as another user, so every folder above the save must let others pass through,
  // or it would fail for the wrong reason.
  for (fs::path p = Saves(); p != p.root_path(); p = p.parent_path())
    fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // Saving reads the old entries first, so the child must be able to read the file.
  fs::permissions(Saves() / "progress.sav", fs::perms::others_read, fs::perm_options::add);
  fs::permissions(Saves(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  // Root writes into read-only folders, so the save runs in a child that has given up root's rights.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        try {
          // The child's exit code tells what happened: 0 for the expected exception, 1 for a save
          // that went through and 2 if root's rights could not be given up.
          SaveStore::Save(2, "progress.sav?tag=a");
        } catch (const SaveIoException&) {
          // _Exit skips destructors and exit handlers, so the child cannot clean up files that the
          // parent still needs.
          std::_Exit(0);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
  // The parent gets its write permission back, without which the files in the folder could not be
  // removed afterwards.
  fs::permissions(Saves(), fs::perms::owner_all);
  EXPECT_EQ(SaveStore::Load<int>("progress.sav?tag=a"), 1);
}

TEST_F(FaultTest, AFailedAppendIsReported) {
  fs::create_directories(Saves() / "log.sav");  // a folder where the file should be
  SaveSettings settings;
  // In this mode the save appends to the target file itself, so the failure comes from opening
  // that and not from a temporary file.
  settings.writeMode = 1;
  EXPECT_THROW(SaveStore::Save(1, "log.sav?tag=a", settings), SaveIoException);
}

// Saving a type without a serializer logs an error and returns. It must do so before the old entry
// is taken out, for a single value and for a list alike.
TEST_F(FaultTest, AnEntryWithoutASerializerLeavesTheStoredOneAlone) {
  SaveStore::Save(1, "f.sav?tag=a");
  SaveStore::Save(Unsaveable{}, "f.sav?tag=a");
  EXPECT_TRUE(Logged("no serializer"));
  EXPECT_EQ(SaveStore::Load<int>("f.sav?tag=a"), 1);

  SaveStore::SaveList(std::vector<Unsaveable>{{}}, "f.sav?tag=a");
  EXPECT_EQ(SaveStore::Load<int>("f.sav?tag=a"), 1);
}

// SaveValue itself can be saved, so the missing serializer only shows at the element. In the first
// list a good value has already been written by then, and the unfinished entry must not reach the
// file.
TEST_F(FaultTest, AValueWithoutASerializerInsideAnEntryStoresNothing) {
  SaveStore::SaveList(std::vector<SaveValue>{SaveValue(1)}, "f.sav?tag=a");
  SaveStore::Save(2, "f.sav?tag=b");
  const Bytes before = FileBytes("f.sav");
  EXPECT_THROW(
      SaveStore::SaveList(std::vector<SaveValue>{SaveValue(1), SaveValue(Unsaveable{})}, "f.sav?tag=a"),
      engine::ArgumentException);
  // An encrypted entry takes the same way out: exception thrown, file unchanged.
  EXPECT_THROW(
      SaveStore::SaveList(std::vector<SaveValue>{SaveValue(Unsaveable{})}, "f.sav?tag=b&encrypt=true"),
      engine::ArgumentException);
  EXPECT_EQ(FileBytes("f.sav"), before);
}

// ---- Reads that trusted damaged data ----------------------------------------------------------------------

TEST_F(FaultTest, AMissingTagIsAnErrorNotTheLastEntrysValue) {
  // The file holds one entry, which is also the last one a search passes, so a reader that forgot
  // to check for a match would return 41.
  SaveStore::Save(41, "f.sav?tag=only");
  EXPECT_THROW(SaveStore::Load<int>("f.sav?tag=other"), SaveFormatException);
  EXPECT_TRUE(Logged("No save entry has the tag \"other\""));
  // Removing the only entry leaves nothing to search, and that must be the same error as a tag
  // that is not found.
  SaveStore::Delete("f.sav?tag=only");  // empty data
  EXPECT_THROW(SaveStore::Load<int>("f.sav?tag=only"), SaveFormatException);
}

TEST_F(FaultTest, AnEntryLengthOutsideTheDataIsDamage) {
  // With a one-letter tag the length sits in bytes 3 to 6, after the marker, the tag's size and
  // the tag.
  Bytes negative = Entry("a", Body(0, "System.Int32", {5}));
  negative[3] = 0xF0, negative[4] = 0xFF, negative[5] = 0xFF, negative[6] = 0xFF;  // a length of -16
  Bytes pastEnd = Entry("a", Body(0, "System.Int32", {5}));
  // Only the low byte changes, from 10 to 200, while 10 bytes follow the length.
  pastEnd[3] = 200;
  // In the first case the wanted entry lies behind the damaged one. Following -16 from offset 7
  // would lead to a place before the start of the data.
  for (const Bytes& damaged : {Join({negative, Entry("b", Body(0, "System.Int32", {6}))}), pastEnd}) {
    WriteFile("d.sav", damaged);
    EXPECT_THROW(SaveStore::Load<int>("d.sav?tag=b"), SaveFormatException);
    EXPECT_THROW(SaveStore::Exists("d.sav?tag=b"), SaveFormatException);
    // Saving has to walk the old entries too. It refuses damaged data instead of writing a file
    // that has lost part of it.
    EXPECT_THROW(SaveStore::Save(7, "d.sav?tag=c"), SaveFormatException);
    EXPECT_EQ(FileBytes("d.sav"), damaged);
  }
}

TEST_F(FaultTest, StoredSizesBeyondTheDataFailBeforeAnythingIsAllocated) {
  const std::int32_t huge = 0x7FFFFFFF;
  struct Case {
    const char* what;
    Bytes body;
    std::function<void(SaveReader&)> read;
  };
  // Each body announces far more than it holds. The grid's upper bounds of 0x7FFFFFFE mean sides
  // of 0x7FFFFFFF, whose product wraps to 1 in 32 bits, so a size check done in 32 bits would take
  // it for a single cell.
  const Case cases[] = {
      {"array", Body(81, "System.Int32", {huge}), [](SaveReader& r) { r.ReadArray<int>("a"); }},
      {"2D bounds whose product overflows", Body(81, "System.Int32", {2, 0x7FFFFFFE, 0x7FFFFFFE}),
       [](SaveReader& r) { r.Read2DArray<int>("a"); }},
      {"3D bounds", Body(81, "System.Int32", {3, 1 << 20, 1 << 20, 1 << 20}),
       [](SaveReader& r) { r.Read3DArray<int>("a"); }},
      {"list", Body(83, "System.Int32", {}, BytesOf({0, 0xFF, 0xFF, 0xFF, 0x7F})),
       [](SaveReader& r) { r.ReadList<int>("a"); }},
      {"dictionary",
       Join({BytesOf({82, 255}),
             [] {
               // A dictionary's header has two type hashes, where Body writes one, so it is put
               // together here.
               Bytes h;
               AppendInt32(h, HashOf("System.Int32"));
               AppendInt32(h, HashOf("System.Int32"));
               return h;
             }(),
             BytesOf({0, 0, 0xFF, 0xFF, 0xFF, 0x7F})}),
       [](SaveReader& r) { r.ReadDictionary<int, int>("a"); }},
      {"string", Body(0, "System.String", {}, BytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0x07})),
       [](SaveReader& r) { r.Read<std::string>("a"); }},
      {"cipher text", Join({BytesOf({127}), Body(0, "System.Int32", {huge})}),
       [](SaveReader& r) { r.Read<int>("a"); }},
      {"array into", Body(81, "System.Int32", {huge}),
       [](SaveReader& r) {
         // Reading into an existing array must check the stored count as well, though the target
         // has only two places.
         std::vector<int> target(2);
         r.ReadArrayInto("a", target);
       }},
  };
  for (const Case& c : cases) {
    SaveReader reader(Entry("a", c.body), SaveSettings(SaveLocation::Memory));
    // The exact type matters: running out of memory would also throw, but would mean that the
    // allocation had been tried.
    EXPECT_THROW(c.read(reader), SaveEndOfDataException) << c.what;
  }
}

// A list with a count of -1 reads as empty, while arrays treat a negative size as damage.
TEST_F(FaultTest, NegativeCountsBehaveAsTheirShapesSay) {
  const Bytes negativeArray = Entry("a", Body(81, "System.Int32", {-1}));
  SaveReader arrays(negativeArray, SaveSettings(SaveLocation::Memory));
  EXPECT_THROW(arrays.ReadArray<int>("a"), SaveFormatException);
  const Bytes negativeList = Entry("a", Body(83, "System.Int32", {}, BytesOf({0, 0xFF, 0xFF, 0xFF, 0xFF})));
  SaveReader lists(negativeList, SaveSettings(SaveLocation::Memory));
  EXPECT_TRUE(lists.ReadList<int>("a").empty());
  // Bounds are stored as the highest index, so a bound of -2 stands for a length of -1.
  const Bytes negativeBound = Entry("a", Body(81, "System.Int32", {2, -2, 3}));
  SaveReader grids(negativeBound, SaveSettings(SaveLocation::Memory));
  EXPECT_THROW(grids.Read2DArray<int>("a"), SaveFormatException);
}

TEST_F(FaultTest, AnEntrysMarkerPicksItsSchemeForThatReadOnly) {
  SaveStore::Save(1, "m.sav?tag=xor&encrypt=true&encryptiontype=xor&password=oak");
  SaveStore::Save(2, "m.sav?tag=aes&encrypt=true&encryptiontype=aes&password=oak");
  SaveStore::Save(3, "m.sav?tag=plain");
  // The reader's own scheme is wrong for one of the two encrypted entries in either round, so only
  // the entry's marker can lead to the right one.
  for (const char* scheme : {"aes", "xor"}) {
    SaveReader reader{SaveSettings(std::string("m.sav?password=oak&encryptiontype=") + scheme)};
    EXPECT_EQ(reader.Read<int>("aes"), 2) << scheme;
    // A plain entry is read after each encrypted one to show that the scheme chosen for that entry
    // is dropped again.
    EXPECT_EQ(reader.Read<int>("plain"), 3) << scheme;
    EXPECT_EQ(reader.Read<int>("xor"), 1) << scheme;
    EXPECT_EQ(reader.Read<int>("plain"), 3) << scheme;
    EXPECT_FALSE(reader.settings().encrypt);
  }
}

TEST_F(FaultTest, AStaleTagIndexNeverSendsAReadAstray) {
  SaveStore::Save(1, "i.sav?tag=a");
  SaveStore::Save(2, "i.sav?tag=b");
  // The index is kept in a cache shared by later readers, under the location and the full path, so
  // it outlives this reader.
  SaveReader{SaveSettings("i.sav")}.BuildTagIndex();
  ASSERT_NE(SaveTagIndexCache::TryGet(SaveLocation::File, SaveSettings("i.sav").pathInfo.fullPath), nullptr);
  EXPECT_EQ(SaveStore::Load<int>("i.sav?tag=a"), 1);

  // A store, a move and a folder delete each drop the index of what they change.
  SaveStore::Save(std::string("a much longer value that moves every entry"), "i.sav?tag=c");
  // If the index built above were still used, it would point to the place where "b" was before the
  // file changed.
  EXPECT_EQ(SaveStore::Load<int>("i.sav?tag=b"), 2);

  SaveReader{SaveSettings("i.sav")}.BuildTagIndex();
  SaveStore::Rename("i.sav", "j.sav");
  // A new file under the old name: an index left over from before the rename would send the search
  // for "b" into unrelated bytes.
  SaveStore::Save(std::string("different layout"), "i.sav?tag=zz");
  SaveStore::Save(9, "i.sav?tag=b");
  EXPECT_EQ(SaveStore::Load<int>("i.sav?tag=b"), 9);
  EXPECT_EQ(SaveStore::Load<int>("j.sav?tag=b"), 2);

  SaveStore::Save(1, "rooms/r.sav?tag=a");
  SaveReader{SaveSettings("rooms/r.sav")}.BuildTagIndex();
  // The delete names only the folder, but the indexes of the files inside must go with it.
  SaveStore::Delete("rooms/");
  EXPECT_EQ(SaveTagIndexCache::TryGet(SaveLocation::File, SaveSettings("rooms/r.sav").pathInfo.fullPath),
            nullptr);

  // An index serves only the location it was built from.
  SaveReader{SaveSettings("j.sav")}.BuildTagIndex();
  SaveStore::Save(std::string("pad"), "j.sav?tag=pad&location=prefs");
  // The preference has the same name as the indexed file and its own "b" at another place, so a
  // cache that looked only at the name would mix them up.
  SaveStore::Save(8, "j.sav?tag=b&location=prefs");
  EXPECT_EQ(SaveStore::Load<int>("j.sav?tag=b&location=prefs"), 8);
}

TEST_F(FaultTest, RenamingATagTheIndexLacksFindsItByWalking) {
  SaveStore::Save(1, "n.sav?tag=a");
  SaveStore::Save(2, "n.sav?tag=b");
  SaveReader{SaveSettings("n.sav")}.BuildTagIndex();
  // Makes the index incomplete while the file still holds "a". A tag that the index lacks is
  // therefore no proof that the entry is missing.
  SaveTagIndexCache::TryGet(SaveLocation::File, SaveSettings("n.sav").pathInfo.fullPath)->Remove("a");
  SaveStore::Rename("n.sav?tag=a", "n.sav?tag=renamed");
  EXPECT_EQ(SaveStore::Load<int>("n.sav?tag=renamed"), 1);
  EXPECT_EQ(SaveStore::Load<int>("n.sav?tag=b"), 2);
}

TEST_F(FaultTest, ValuesNestNoDeeperThanSixtyFour) {
  // After the header, each hash opens one more level. 63 object hashes and the int's hash make 64
  // levels, which is allowed; one more object hash makes 65.
  auto nested = [](int objectHashes) {
    Bytes body = BytesOf({255});
    AppendInt32(body, HashOf("System.Object"));
    for (int i = 0; i < objectHashes; ++i) AppendInt32(body, HashOf("System.Object"));
    AppendInt32(body, HashOf("System.Int32"));
    AppendInt32(body, 7);
    return Entry("a", body);
  };
  SaveReader deep(nested(63), SaveSettings(SaveLocation::Memory));
  EXPECT_EQ(deep.Read<SaveValue>("a").As<int>(), 7);
  SaveReader tooDeep(nested(64), SaveSettings(SaveLocation::Memory));
  EXPECT_THROW(tooDeep.Read<SaveValue>("a"), SaveFormatException);
  // Without a limit, each level would take more of the call stack, and 200000 of them could end
  // the process instead of throwing.
  SaveReader bottomless(nested(200000), SaveSettings(SaveLocation::Memory));
  EXPECT_THROW(bottomless.Read<SaveValue>("a"), SaveFormatException);
}

}  // namespace
}  // namespace save_test
