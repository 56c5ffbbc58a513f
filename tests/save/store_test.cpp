// The whole-data operations of the store: merging saves, existence, delete, rename, clearing, and the
// identifiers and settings behind them.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/document.h"
#include "engine/platform/player_prefs.h"
#include "save/api/save_global_settings.h"
#include "save/api/save_store.h"
#include "save/format/tag_index.h"
#include "save/types/save_type_registry.h"
#include "save_fixture.h"
#include "support/allocations.h"
#include "support/test_world.h"

namespace save_test {
namespace {

using namespace save;

using StoreTest = SaveTest;

/// The tags of a file's entries, in stored order.
std::vector<std::string> TagsOf(const std::string& identifier) {
  // Braces keep this a variable; with parentheses it would declare a function taking a
  // SaveSettings named identifier. The reader is local, so each tag is copied into a string that
  // outlives it.
  SaveReader reader{SaveSettings(identifier)};
  std::vector<std::string> tags;
  reader.Reset();
  while (reader.ScanNext()) tags.emplace_back(reader.currentTag());
  return tags;
}

// A plain save merges: it puts its own entry first and the older ones after it. Saving one, two,
// three gives three, two, one, and saving two again lifts it from the middle to the front.
TEST_F(StoreTest, ASaveKeepsTheOtherEntriesAndPutsItsOwnFirst) {
  for (const char* tag : {"one", "two", "three"})
    SaveStore::Save(std::string(tag), std::string("f.sav?tag=") + tag);
  EXPECT_EQ(TagsOf("f.sav"), (std::vector<std::string>{"three", "two", "one"}));
  SaveStore::Save(std::string("TWO"), "f.sav?tag=two");
  EXPECT_EQ(TagsOf("f.sav"), (std::vector<std::string>{"two", "three", "one"}));
  EXPECT_EQ(SaveStore::Load<std::string>("f.sav?tag=two"), "TWO");
  EXPECT_EQ(SaveStore::Load<std::string>("f.sav?tag=one"), "one");
}

TEST_F(StoreTest, ASaveDropsEveryOlderEntryOfItsTag) {
  // The writer is used directly because WriteEntry takes a repeated tag as it comes, whereas
  // SaveStore::Save would drop the first "a" on writing the second.
  SaveWriter writer(SaveSettings("dup.sav"));
  writer.WriteEntry(1, "a");
  writer.WriteEntry(2, "a");
  writer.WriteEntry(3, "b");
  writer.Save();
  EXPECT_EQ(TagsOf("dup.sav"), (std::vector<std::string>{"a", "a", "b"}));
  EXPECT_EQ(SaveStore::Load<int>("dup.sav?tag=a"), 1);  // the first entry of a tag wins
  // The merge must leave out both old "a" entries, not just the one a load would find; otherwise
  // the stale 2 would still sit behind the new 9.
  SaveStore::Save(9, "dup.sav?tag=a");
  EXPECT_EQ(TagsOf("dup.sav"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StoreTest, ExistsAnswersForFilesTagsAndFoldersWithoutRaising) {
  EXPECT_FALSE(SaveStore::Exists("e.sav"));
  EXPECT_FALSE(SaveStore::Exists("e.sav?tag=x"));
  SaveStore::Save(1, "e.sav?tag=y");
  EXPECT_TRUE(SaveStore::Exists("e.sav"));
  EXPECT_FALSE(SaveStore::Exists("e.sav?tag=x"));
  // The value is 0 on purpose: existence depends on the entry being there, not on what it holds.
  SaveStore::Save(0, "e.sav?tag=x");
  EXPECT_TRUE(SaveStore::Exists("e.sav?tag=x"));
  EXPECT_EQ(SaveStore::Load<int>("e.sav?tag=x"), 0);
  SaveStore::Save(1, "rooms/hall.sav?tag=y");
  // The trailing slash makes the identifier name a folder, which exists here because the save of
  // hall.sav created it.
  EXPECT_TRUE(SaveStore::Exists("rooms/"));
  EXPECT_FALSE(SaveStore::Exists("attic/"));
  EXPECT_FALSE(SaveStore::Exists("http://example.invalid/e.sav?tag=x"));
  // The file holds this tag by now, but the location parameter sends the question to the
  // preferences, where nothing was saved. The file is not consulted as a fallback.
  EXPECT_FALSE(SaveStore::Exists("e.sav?tag=x&location=prefs"));
}

// The identifier decides how much goes: with a tag one entry, without one the whole file, with a
// trailing slash the folder and what lies below it.
TEST_F(StoreTest, DeleteTakesOneEntryOrTheWholeData) {
  SaveStore::Save(1, "d.sav?tag=a");
  SaveStore::Save(2, "d.sav?tag=b");
  SaveStore::Delete("d.sav?tag=a");
  EXPECT_EQ(TagsOf("d.sav"), (std::vector<std::string>{"b"}));
  SaveStore::Delete("d.sav");
  EXPECT_FALSE(SaveStore::Exists("d.sav"));

  // Deleting a tag of missing data leaves empty data behind.
  SaveStore::Delete("new.sav?tag=a");
  EXPECT_TRUE(SaveStore::Exists("new.sav"));
  EXPECT_TRUE(FileBytes("new.sav").empty());

  SaveStore::Save(1, "rooms/a.sav?tag=a");
  SaveStore::Save(1, "rooms/deep/b.sav?tag=a");
  // The file in rooms/deep lies one level further down, so this passes only if the delete is
  // recursive.
  SaveStore::Delete("rooms/");
  EXPECT_FALSE(std::filesystem::exists(Saves() / "rooms"));
}

TEST_F(StoreTest, RenameChangesATagOrMovesAFile) {
  SaveStore::Save(1, "r.sav?tag=a");
  SaveStore::Save(2, "r.sav?tag=b");
  // Renaming a missing tag raises nothing and must leave the file byte for byte as it was, hence
  // the snapshot.
  const Bytes before = FileBytes("r.sav");
  SaveStore::Rename("r.sav?tag=missing", "r.sav?tag=z");
  EXPECT_EQ(FileBytes("r.sav"), before);

  // The longer tag makes the entry grow, so its stored length changes too. The entry "b", saved
  // last and so stored first, keeps its place, and both values must survive.
  SaveStore::Rename("r.sav?tag=a", "r.sav?tag=a-much-longer-tag");
  EXPECT_EQ(TagsOf("r.sav"), (std::vector<std::string>{"b", "a-much-longer-tag"}));
  EXPECT_EQ(SaveStore::Load<int>("r.sav?tag=a-much-longer-tag"), 1);
  EXPECT_EQ(SaveStore::Load<int>("r.sav?tag=b"), 2);

  // Without a tag the whole file moves with its entries, here into a folder that this test has not
  // made beforehand.
  SaveStore::Rename("r.sav", "moved/there.sav");
  EXPECT_FALSE(SaveStore::Exists("r.sav"));
  EXPECT_EQ(SaveStore::Load<int>("moved/there.sav?tag=b"), 2);

  SaveStore::Save(5, "other.sav?tag=a");
  // A move does not overwrite: an existing target raises SaveIoException and keeps its content,
  // here still 2 under "b".
  EXPECT_THROW(SaveStore::Rename("other.sav", "moved/there.sav"), SaveIoException);
  EXPECT_EQ(SaveStore::Load<int>("moved/there.sav?tag=b"), 2);
}

// The key is the path without its parameters, "k.sav", and the entries lie inside that key's
// value. A rename therefore has to carry the value over to "l.sav" and remove the old key, leaving
// the tag "a" readable.
TEST_F(StoreTest, RenameAtThePreferencesMovesTheKey) {
  SaveStore::Save(4, "k.sav?tag=a&location=prefs");
  SaveStore::Rename("k.sav?location=prefs", "l.sav?location=prefs");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("k.sav"));
  EXPECT_EQ(SaveStore::Load<int>("l.sav?tag=a&location=prefs"), 4);
}

TEST_F(StoreTest, ClearingTheDefaultLocationDeletesTheSaveFolder) {
  SaveStore::Save(1, "progress.sav?tag=a");
  SaveStore::Save(1, "rooms/hall.sav?tag=a");
  // This preference was not written by a save. Clearing the file location must leave it alone,
  // while clearing the preferences, in the next test, takes it too.
  engine::PlayerPrefs::SetInt("QualityLevel", 2);
  SaveStore::ClearDefaultLocation();
  EXPECT_FALSE(std::filesystem::exists(Saves()));
  EXPECT_FALSE(SaveStore::Exists("progress.sav"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("QualityLevel"), 2);
  SaveStore::Save(2, "progress.sav?tag=a");  // the folder comes back with the next save
  EXPECT_EQ(SaveStore::Load<int>("progress.sav?tag=a"), 2);
}

TEST_F(StoreTest, ClearingThePreferencesDeletesEveryPreference) {
  // The identifier below names no location, so this default is what sends it to the preferences
  // and what ClearDefaultLocation acts on.
  SaveGlobalSettings::SetDefaultSaveLocation(SaveLocation::PlayerPrefs);
  SaveStore::Save(1, "progress.sav?tag=a");
  engine::PlayerPrefs::SetInt("QualityLevel", 2);
  SaveStore::ClearDefaultLocation();
  // The default is shared static state, so it is put back once the clear is done. The checks below
  // ask PlayerPrefs directly and do not depend on it.
  SaveGlobalSettings::SetDefaultSaveLocation(SaveLocation::File);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("progress.sav"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("QualityLevel"));
}

TEST_F(StoreTest, HoldsTellsWhenASaveWouldChangeNothing) {
  // Missing data answers false rather than raising, so a caller can ask before the first save.
  EXPECT_FALSE(SaveStore::Holds(3, "h.sav?tag=a"));
  SaveStore::Save(3, "h.sav?tag=a");
  SaveStore::Save(std::string("x"), "h.sav?tag=b");
  EXPECT_TRUE(SaveStore::Holds(3, "h.sav?tag=a"));
  EXPECT_FALSE(SaveStore::Holds(4, "h.sav?tag=a"));
  EXPECT_FALSE(SaveStore::Holds(std::int64_t(3), "h.sav?tag=a"));  // the same number as another type
  EXPECT_TRUE(SaveStore::Holds(std::string("x"), "h.sav?tag=b"));
  EXPECT_FALSE(SaveStore::Holds(3, "h.sav?tag=c"));
  // Value, type and tag all match, but the stored entry is plain; an encrypted save would write
  // different bytes, so the answer is false.
  EXPECT_FALSE(SaveStore::Holds(3, "h.sav?tag=a&encrypt=true"));
}

// Parameters in the identifier win over the settings passed in, but only for that call. The
// caller's object must come back with the tag, encryption and location it had.
TEST_F(StoreTest, TheCallersSettingsAreNeverChanged) {
  SaveSettings settings;
  settings.set_tag("mine");
  const SaveSettings before = settings;
  // This entry is encrypted and the next one, in the same file, is plain. Both load below, so
  // encryption belongs to an entry and not to the file.
  SaveStore::Save(1, "s.sav?tag=other&encrypt=true&location=file", settings);
  SaveStore::Save(2, "s.sav", settings);  // no tag in the identifier: the settings' tag stands
  EXPECT_EQ(SaveStore::Load<int>("s.sav?tag=other&encrypt=true", settings), 1);
  EXPECT_EQ(SaveStore::Load<int>("s.sav", settings), 2);
  // True although the entry "mine" was saved without encryption: asking for existence does not
  // require the encryption to match.
  EXPECT_TRUE(SaveStore::Exists("s.sav?encrypt=true", settings));
  EXPECT_EQ(settings.tag(), before.tag());
  EXPECT_EQ(settings.encrypt, before.encrypt);
  EXPECT_EQ(settings.saveLocation, before.saveLocation);
}

// With writeMode 1 a save adds its bytes at the end and does not merge, so the older entries of
// the same tag stay. Both stream modes must give the same result.
TEST_F(StoreTest, AStreamedAppendAddsToTheFile) {
  SaveStore::Save(1, "log.sav?tag=a");
  const Bytes first = FileBytes("log.sav");
  for (int streamMode : {0, 1}) {
    SaveSettings settings;
    settings.writeMode = 1;
    settings.streamMode = streamMode;
    SaveStore::Save(1, "log.sav?tag=a", settings);
  }
  // One plain save and two appends of the same value and tag leave three identical copies of the
  // first file's bytes.
  Bytes thrice = first;
  for (int i = 0; i < 2; ++i) thrice.insert(thrice.end(), first.begin(), first.end());
  EXPECT_EQ(FileBytes("log.sav"), thrice);
  EXPECT_FALSE(std::filesystem::exists(Saves() / "log.sav.tmp"));
}

TEST_F(StoreTest, AppendingAtThePreferencesJoinsTheBytes) {
  SaveStore::Save(1, "p.sav?tag=a&location=prefs");
  SaveSettings settings;
  settings.writeMode = 1;
  SaveStore::Save(2, "p.sav?tag=b&location=prefs", settings);
  // One reader finds both tags under the single key "p.sav", so the joined bytes still form a
  // readable run of entries.
  SaveReader reader{SaveSettings("p.sav?location=prefs")};
  EXPECT_EQ(reader.Read<int>("a"), 1);
  EXPECT_EQ(reader.Read<int>("b"), 2);
}

TEST_F(StoreTest, WebPlayersKeepFilesInThePreferences) {
  // The identifiers below name no location and would normally mean a file; on this platform the
  // data goes to a preference whose key is the file name.
  SavePlatform::current = SavePlatform::kBrowser;
  SaveStore::Save(6, "w.sav?tag=a");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("w.sav"));
  EXPECT_FALSE(std::filesystem::exists(Saves() / "w.sav"));
  EXPECT_EQ(SaveStore::Load<int>("w.sav?tag=a"), 6);
}

TEST_F(StoreTest, ShippedDataIsReadOnly) {
  // Resources cannot be written through the store, so the bytes are first made in memory and then
  // placed in the test world as a shipped file.
  SaveWriter writer(SaveSettings("x?location=memory"));
  writer.WriteEntry(12, "start");
  writer.Save();
  const Bytes bytes = writer.storage().ReadAllBytes();
  test_support::TestWorld world;
  // The view is given its length explicitly because the data contains zero bytes, the int 12 alone
  // having three, and a C string would end at the first.
  world.Write("resources/levels/one.bytes",
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

  EXPECT_TRUE(SaveStore::Exists("levels/one.bytes?location=resources&tag=start"));
  EXPECT_EQ(SaveStore::Load<int>("levels/one.bytes?location=resources&tag=start"), 12);
  // Saving to shipped data logs an error and returns instead of raising; the load below still
  // gives 12, not 13.
  SaveStore::Save(13, "levels/one.bytes?location=resources&tag=start");
  EXPECT_TRUE(world.Logged("read only"));
  EXPECT_EQ(SaveStore::Load<int>("levels/one.bytes?location=resources&tag=start"), 12);
  EXPECT_FALSE(SaveStore::Exists("levels/two.bytes?location=resources"));
  EXPECT_THROW(SaveStore::Load<int>("levels/two.bytes?location=resources&tag=start"),
               SaveFileNotFoundException);
  // The answer is ignored; what counts is the logged message that resources must be .bytes files.
  SaveStore::Exists("levels/one.txt?location=resources");
  EXPECT_TRUE(world.Logged(".bytes files"));
}

// The exception depends on the location: an absent file raises SaveFileNotFoundException, an
// absent preference key SaveFormatException. Code that loads from both has to expect both.
TEST_F(StoreTest, AMissingFileIsNotFound) {
  EXPECT_THROW(SaveStore::Load<int>("absent.sav?tag=a"), SaveFileNotFoundException);
  EXPECT_THROW(SaveStore::Load<int>("absent.sav?tag=a&location=prefs"), SaveFormatException);
}

TEST_F(StoreTest, ReadingAnEntryWalksItsEnvelopesWithoutAllocating) {
  SaveWriter writer(SaveSettings("walk.sav"));
  // Each tag has at least 25 characters, too long for the usual small-string buffers, so a tag
  // copied into a std::string during the search would show up as an allocation.
  for (int i = 0; i < 1000; ++i) writer.WriteEntry(i, "SceneWithALongName/Lever" + std::to_string(i));
  writer.Save();
  SaveReader reader{SaveSettings("walk.sav")};
  // Counting starts after the reader is built, so its own set-up is not included.
  const long long before = test_support::Allocations();
  // The last of the 1000 entries makes the search pass all the others, and the missing tag after
  // it makes it pass every one. Lever500 is then found again, so a search does not depend on where
  // the previous one ended.
  EXPECT_TRUE(reader.FindTag("SceneWithALongName/Lever999"));
  EXPECT_FALSE(reader.FindTag("SceneWithALongName/Lever1000"));
  const int value = reader.Read<int>("SceneWithALongName/Lever500");
  EXPECT_EQ(test_support::Allocations(), before);
  EXPECT_EQ(value, 500);
}

TEST_F(StoreTest, FoldersListTheirFilesByPattern) {
  for (const char* name : {"a.sav", "b.sav", "a.tmp", "sub/c.sav"})
    SaveStore::Save(1, std::string(name) + "?tag=x");
  std::vector<std::string> names;
  // The pattern keeps out a.tmp, and c.sav is missing because the listing does not go down into
  // sub.
  for (const auto& file : SaveFileSystem::ListFiles(Saves(), "*.sav"))
    names.push_back(file.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"a.sav", "b.sav"}));
  // In a pattern "?" stands for one character and "*" for any run, so only a.tmp matches.
  EXPECT_EQ(SaveFileSystem::ListFiles(Saves(), "?.t*").size(), 1u);
  ASSERT_EQ(SaveFileSystem::ListFolders(Saves()).size(), 1u);
  // The folder still holds c.sav, and without the recursive flag a folder with content is refused.
  EXPECT_THROW(SaveFileSystem::DeleteDirectory(Saves() / "sub", false), SaveIoException);
}

// ---- Identifiers ----------------------------------------------------------------------------------------

TEST_F(StoreTest, IdentifiersTakeApartIntoTheirPaths) {
  const std::string base = Saves().string();
  struct Case {
    const char* identifier;
    const char* folder;
    const char* fileName;
    const char* extension;
    std::string relativePath, fullPath, tag;
    PathType type;
  };
  // What follows "?" gives the tag, and the rest splits at the last slash and at the dot:
  // "saves/first.dat?tag=x" becomes "saves", "first", ".dat" and "x". Relative paths get the save
  // folder in front; absolute paths and web addresses stay as they are. Parameter names ignore
  // case, as TAG shows, and an empty identifier means the save folder itself.
  const Case cases[] = {
      {"progress.txt", "", "progress", ".txt", "progress.txt", base + "/progress.txt", "", PathType::File},
      {"saves/first.dat?tag=x", "saves", "first", ".dat", "saves/first.dat", base + "/saves/first.dat", "x",
       PathType::File},
      {"saves/", "saves", "", "", "saves/", base + "/saves/", "", PathType::Folder},
      {"/abs/a.sav", "/abs", "a", ".sav", "/abs/a.sav", "/abs/a.sav", "", PathType::File},
      {"http://host/a.sav?TAG=y", "http://host", "a", ".sav", "http://host/a.sav", "http://host/a.sav", "y",
       PathType::WebAddress},
      {"", "", "", "", base, base, "", PathType::Folder},
  };
  for (const Case& c : cases) {
    const SavePathInfo path = SaveSettings(c.identifier).pathInfo;
    EXPECT_EQ(path.folder, c.folder) << c.identifier;
    EXPECT_EQ(path.fileName, c.fileName) << c.identifier;
    EXPECT_EQ(path.extension, c.extension) << c.identifier;
    EXPECT_EQ(path.relativePath, c.relativePath) << c.identifier;
    EXPECT_EQ(path.fullPath, c.fullPath) << c.identifier;
    EXPECT_EQ(path.tag, c.tag) << c.identifier;
    EXPECT_EQ(path.pathType, c.type) << c.identifier;
  }
  // A scheme counts only when "//" follows its colon, and its case does not matter.
  EXPECT_FALSE(SavePathInfo::IsWebAddress("http:"));
  EXPECT_TRUE(SavePathInfo::IsWebAddress("HTTPS://x"));
  EXPECT_FALSE(SavePathInfo::IsWebAddress("ftps:x/y"));
  EXPECT_TRUE(SavePathInfo::IsAbsolutePath("C:\\saves"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(StoreTest, ParametersOverrideTheDefaults) {
  const SaveSettings s("a.sav?encrypt=true&encryption=xor&password=p&location=memory&saveuv=false&comment=x");
  EXPECT_TRUE(s.encrypt);
  EXPECT_EQ(s.encryptionType, 1);
  EXPECT_EQ(s.encryptionPassword, "p");
  EXPECT_EQ(s.saveLocation, SaveLocation::Memory);
  EXPECT_FALSE(s.saveUV);
  EXPECT_TRUE(TakeErrors().empty());

  // Each of the four parameters is wrong in its own way and logs one error; the settings concerned
  // keep their defaults.
  const SaveSettings bad("a.sav?encrypt=yes&location=cloud&nonsense=1&encryptiontype=rot13");
  EXPECT_FALSE(bad.encrypt);
  EXPECT_EQ(bad.saveLocation, SaveLocation::File);
  EXPECT_EQ(TakeErrors().size(), 4u);

  // Broken syntax raises instead of being logged: a parameter without "=", or nothing in front of
  // the "?".
  EXPECT_THROW(SaveSettings("a.sav?tag"), engine::IndexOutOfRangeException);
  EXPECT_THROW(SaveSettings("?tag=a"), engine::IndexOutOfRangeException);
}

TEST_F(StoreTest, StoreAppsUseBareFileNames) {
  SavePlatform::current = SavePlatform::kStoreX86;
  const SaveSettings s("saves/f.txt");
  // Only the full path loses its folder; the relative path still shows what the caller asked for.
  EXPECT_EQ(s.pathInfo.fullPath, "f.txt");
  EXPECT_EQ(s.pathInfo.relativePath, "saves/f.txt");
}

TEST_F(StoreTest, ASceneCanSetTheProjectDefaults) {
  // The defaults are shared by all settings made later, so the test keeps a copy and puts it back
  // at the end.
  const SaveProjectDefaults saved = SaveGlobalSettings::Defaults();
  test_support::TestWorld world({{"scenes/settings.yaml", R"(objects:
  - name: AtDefaults
    components:
      - SaveGlobalSettings: {}
)"}});
  ASSERT_TRUE(world.Load("settings"));
  world.Frames(1);
  // A component with no fields set still applies its own defaults, which put saves in the
  // preferences.
  EXPECT_EQ(SaveSettings().saveLocation, SaveLocation::PlayerPrefs);
  EXPECT_EQ(SaveSettings().encryptionPassword, "");

  world.Write("scenes/other.yaml", R"(objects:
  - name: Set
    components:
      - SaveGlobalSettings: {saveLocation: File, encrypt: true, bufferSize: 100}
)");
  ASSERT_TRUE(world.Load("other"));
  world.Frames(1);
  EXPECT_EQ(SaveSettings().saveLocation, SaveLocation::File);
  EXPECT_TRUE(SaveSettings().encrypt);
  EXPECT_EQ(SaveSettings().bufferSize, 100);
  SaveGlobalSettings::Defaults() = saved;
}

TEST_F(StoreTest, ARegistryInASceneRegistersAndLeaves) {
  test_support::TestWorld world({{"scenes/registry.yaml", R"(objects:
  - name: Registry
    components:
      - SaveTypeRegistry: {}
)"}});
  SaveTypeManager::StartNewTable();  // empty until the scene's registry wakes
  ASSERT_TRUE(world.Load("registry"));
  // Checked before a frame has run: the types must be registered during the load itself, so that
  // other objects can save from the start.
  EXPECT_FALSE(SaveTypeManager::All().empty());
  world.Frames(2);
  EXPECT_FALSE(world.Find("Registry"));
  EXPECT_TRUE(world.errors().empty());
}

TEST_F(StoreTest, MeshFlagsTravelAsBytes) {
  SaveSettings s;
  s.saveUV2 = false;
  // The first byte is the number of flags that follow, 7, and then comes one byte for each flag.
  // Turning off saveUV2 clears the third flag.
  EXPECT_EQ(s.GetMeshFlagBytes(), (std::array<std::uint8_t, 8>{7, 1, 1, 0, 1, 1, 1, 1}));
  const bool five[] = {false, false, true, true, false};
  s.SetMeshFlags(five);
  EXPECT_FALSE(s.saveNormals);
  EXPECT_FALSE(s.saveSubmeshes);
  EXPECT_TRUE(s.saveColors);
  // An array of three flags, all true, does not turn saveNormals back on: a flag beyond the
  // array's end keeps its value.
  const bool three[] = {true, true, true};
  s.SetMeshFlags(three);
  EXPECT_FALSE(s.saveNormals);
}

}  // namespace
}  // namespace save_test
