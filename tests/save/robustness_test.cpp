// Progress is saved the moment it changes, and neither a killed writer nor damaged data may lose it or
// take the game down.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "save/api/save_store.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;

using RobustnessTest = SaveTest;

constexpr int kKeys = 40;

std::string KeyId(int key) { return "progress.sav?tag=Key" + std::to_string(key); }

/// Saves values 0, 1, 2, ... from `first` on, value i under key i % kKeys, and reports each value on
/// `acknowledgements` once its save has returned. Runs until killed.
[[noreturn]] void WriteForever(int first, int acknowledgements) {
  for (int value = first;; ++value) {
    SaveStore::Save(value, KeyId(value % kKeys));
    if (::write(acknowledgements, &value, sizeof value) != sizeof value) ::_exit(1);
  }
}

TEST_F(RobustnessTest, AWriterKilledAtAnyMomentKeepsEveryAcknowledgedValue) {
  std::mt19937 random(20240611);
  std::map<int, int> acknowledged;  // key to the last value whose save returned
  int next = 0;
  for (int round = 0; round < 16; ++round) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(channel[0]);
      WriteForever(next, channel[1]);
    }
    ::close(channel[1]);
    ::usleep(std::uniform_int_distribution<useconds_t>(500, 40000)(random));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    for (int value; ::read(channel[0], &value, sizeof value) == sizeof value;) {
      acknowledged[value % kKeys] = value;
      next = value + 1;
    }
    ::close(channel[0]);
    // The save in flight may or may not have landed; everything acknowledged has.
    next += 1;
    for (const auto& [key, value] : acknowledged) {
      const int stored = SaveStore::Load<int>(KeyId(key));
      EXPECT_GE(stored, value) << "round " << round << ", key " << key;
    }
  }
  EXPECT_GT(acknowledged.size(), 0u);
}

/// A save holding every shape, plain and encrypted.
Bytes RichSave() {
  const std::string file = "rich.sav?tag=";
  SaveStore::Save(5, file + "int");
  SaveStore::Save(std::string("lantern"), file + "string");
  SaveStore::SaveList(std::vector<std::string>{"a", "bb", ""}, file + "list");
  Dictionary<std::string, int> dictionary;
  dictionary.Set("x", 1);
  dictionary.Set("y", 2);
  SaveStore::SaveDictionary(dictionary, file + "dictionary");
  Array2D<double> grid({2, 2});
  SaveStore::Save2DArray(grid, file + "grid");
  SaveStore::SaveList(std::vector<SaveValue>{SaveValue(1), SaveValue(std::string("two")), SaveValue(3.0f)},
                      file + "any");
  SaveStore::Save(Decimal{1, 0, 0, 0}, file + "decimal");
  SaveStore::Save(char16_t(u'é'), file + "char");
  SaveStore::Save(DateTime{99}, file + "date");
  SaveStore::Save(7, file + "aes&encrypt=true");
  SaveStore::SaveArray(std::vector<int>{1, 2, 3}, file + "xor&encrypt=true&encryptiontype=xor");
  return SaveFileSystem::ReadAllBytes(engine::Home::PersistentDataPath() / "rich.sav");
}

/// Reads everything the rich save holds, as the game would.
void ReadEverything(SaveReader& reader) {
  reader.Read<int>("int");
  reader.Read<std::string>("string");
  reader.ReadList<std::string>("list");
  reader.ReadDictionary<std::string, int>("dictionary");
  reader.Read2DArray<double>("grid");
  reader.ReadList<SaveValue>("any");
  reader.Read<Decimal>("decimal");
  reader.Read<char16_t>("char");
  reader.Read<DateTime>("date");
  reader.Read<int>("aes");
  reader.ReadArray<int>("xor");
  reader.Reset();
  while (reader.ScanNext()) reader.ReadHeader();
}

TEST_F(RobustnessTest, DamagedDataRaisesOnlySaveFormatErrors) {
  const Bytes original = RichSave();
  {
    SaveReader intact(original, SaveSettings(SaveLocation::Memory));
    ASSERT_NO_THROW(ReadEverything(intact));
  }
  std::mt19937 random(7);
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = original;
    switch (round % 3) {
      case 0:  // a few bytes changed
        for (int i = 0, n = 1 + int(random() % 4); i < n; ++i)
          damaged[random() % damaged.size()] = std::uint8_t(random());
        break;
      case 1:  // cut short
        damaged.resize(random() % damaged.size());
        break;
      case 2:  // bytes inserted
        damaged.insert(damaged.begin() + std::ptrdiff_t(random() % damaged.size()), 1 + random() % 8,
                       std::uint8_t(random()));
        break;
    }
    SaveReader reader(damaged, SaveSettings(SaveLocation::Memory));
    try {
      ReadEverything(reader);
    } catch (const SaveFormatException&) {
      ++failures;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "round " << round << ": " << error.what();
    }
  }
  EXPECT_GT(failures, 1000);
  TakeErrors();
}

}  // namespace
}  // namespace save_test
