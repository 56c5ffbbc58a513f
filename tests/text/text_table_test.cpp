// The text table: the language it takes from the progress store, its entries by name and by field.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "save/api/save_store.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/test_world.h"
#include "text/localized_text_table.h"
#include "text/text_data.h"

namespace {

using test_support::TestWorld;
using text::LocalizedTextTable;

/// The player as the game has it, whose own text table is the one under test, with what it keeps.
const std::string kPlayerScene = "objects:\n" +
                                 test_support::PlayerHub("", "  ", false, test_support::StillViewer()) +
                                 test_support::Player();

struct Table {
  // Each Table owns its own world, so a test that builds several starts every one from a newly
  // loaded scene.
  TestWorld test{{"scenes/table.yaml", kPlayerScene}};
  Ref<state::ProgressStore> store;
  Ref<GameObject> playerObject;
  /// Enters the scene with `language` saved, or none, and runs its first frame.
  Ref<LocalizedTextTable> Start(const char* language = nullptr) {
    // The order matters: the language must be saved before the first frame, because the table
    // takes it when it starts, and the log is cleared last so that TableLines counts only what
    // that frame wrote.
    EXPECT_TRUE(test.Load("table"));
    store = test.Find("StoreObject")->GetComponent<state::ProgressStore>();
    playerObject = test.Find(names::PlayerObject);
    if (language) store->SetString(std::string(names::Language), language);
    test.ClearLog();
    test.Frames(1);
    return playerObject->GetComponent<LocalizedTextTable>();
  }
  /// The lines the tables logged: a language's name, or German's own greeting.
  int TableLines(std::string_view text = "") const {
    // With a text, only lines equal to it count. Without one, any language's line counts, so a
    // total of 1 also proves that no second language announced itself.
    return int(std::count_if(test.log().begin(), test.log().end(), [&](const std::string& line) {
      if (!text.empty()) return line == text;
      return line == "Texte auf Deutsch." || std::find(names::LanguageIds.begin(), names::LanguageIds.end(),
                                                       line) != names::LanguageIds.end();
    }));
  }
};

TEST(LocalizedTextTable, AFreshSaveGetsAnEmptyLanguageAndTheEnglishTexts) {
  Table t;
  Ref<LocalizedTextTable> table = t.Start();
  EXPECT_EQ(table->player->store, t.store);
  EXPECT_EQ(table->FindEntry("Ferryman")[0], "Ahoy there! The river runs high today.");
  // Start saved no language here, yet after one frame the key is present in the save with an empty
  // value. Both halves are checked, since the presence of the key and its value are separate
  // facts.
  EXPECT_TRUE(save::SaveStore::Exists(std::string(state::ProgressStore::kIdPrefix) + "Language"));
  EXPECT_EQ(t.store->GetString("Language"), "");
  EXPECT_EQ(t.TableLines(), 0);
  EXPECT_TRUE(t.test.errors().empty()) << t.test.errors().front();
}

TEST(LocalizedTextTable, TakesTheStoredLanguageAndLogsAsEachLanguageDoes) {
  struct Case {
    const char* stored;
    const char* firstLine;  ///< the Ferryman's first line
    const char* logged;     ///< the one line logged, or none
  };
  // A null third field means a silent start. Russian changes the texts without logging, so the log
  // alone can't tell which language was taken, while an unknown name falls back to English.
  const Case cases[] = {
      {"English", "Ahoy there! The river runs high today.", nullptr},
      {"German", "Ahoi! Der Fluss steht heute hoch.", "Texte auf Deutsch."},
      {"French", "Ohé ! La rivière est haute aujourd'hui.", "French"},
      {"Spanish", "¡Ah del barco! El río baja crecido hoy.", "Spanish"},
      {"Italian", "Ehilà! Il fiume è in piena oggi.", "Italian"},
      {"Portuguese", "Olá! O rio está cheio hoje.", "Portuguese"},
      {"Russian", "Эй, на берегу! Река сегодня высокая.", nullptr},
      {"russian", "Ahoy there! The river runs high today.", nullptr},  // letter case counts
      {"Klingon", "Ahoy there! The river runs high today.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Table t;
    Ref<LocalizedTextTable> table = t.Start(c.stored);
    EXPECT_EQ(table->FindEntry("Ferryman")[0], c.firstLine);
    // The total is checked before the exact text: one line of any language, and then that this
    // line is the expected one.
    EXPECT_EQ(t.TableLines(), c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_EQ(t.TableLines(c.logged), 1);
    }
    // Whatever the language, every entry keeps its line count and the option lines stay in place.
    const auto starts = text::data::LineStarts();
    // Each entry ends where the next one starts, so the list holds one start more than there are
    // entries. Starts of 0, 3 and 5 would mean entry 0 has three lines and entry 1 has two.
    // Writing i + 1 on the left also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < starts.size(); ++i)
      EXPECT_EQ(table->entry(int(i)).Count(), starts[i + 1] - starts[i]);
    EXPECT_NE(table->FindEntry("FerrymanFirstLinesSuffix")[2], "");
    EXPECT_EQ(table->FindEntry("FerrymanFirstLinesSuffix")[1], "");
  }
}

TEST(LocalizedTextTable, ALaterChoiceReachesOnlyATableThatStartsAfterIt) {
  Table t;
  Ref<LocalizedTextTable> table = t.Start("German");
  // The first table keeps its German texts through five more frames, since a saved change isn't
  // picked up while it runs. The second component, on the same player, starts on the next frame
  // and reads Italian.
  t.store->SetString("Language", "Italian");
  t.test.Frames(5);
  EXPECT_EQ(table->FindEntry("Lamplighter")[0], "Guten Abend, Reisender.");
  Ref<LocalizedTextTable> second = t.playerObject->AddComponent<LocalizedTextTable>();
  t.test.Frames(1);
  EXPECT_EQ(second->FindEntry("Lamplighter")[0], "Buonasera, viaggiatore.");
}

TEST(LocalizedTextTable, EntriesGoByTheirExactNameAndAreFieldsOfTheType) {
  Table t;
  Ref<LocalizedTextTable> table = t.Start("Russian");
  EXPECT_TRUE(table->HasEntry("Lamplighter"));
  EXPECT_FALSE(table->HasEntry("lamplighter"));
  EXPECT_FALSE(table->HasEntry("Nobody"));
  // An unknown name throws instead of giving an empty entry, so a caller unsure of a name has to
  // ask HasEntry first.
  EXPECT_THROW(table->FindEntry("Nobody"), NullReferenceException);

  const FieldInfo* field = TypeOf<LocalizedTextTable>()->FindField("Lamplighter");
  ASSERT_TRUE(field);
  List<std::string> lines;
  // The field yields a generic value, which the codec turns back into a list so that it can be
  // compared with what FindEntry returns.
  Codec<List<std::string>>::FromValue(field->get(&*table), lines);
  EXPECT_EQ(lines, table->FindEntry("Lamplighter"));
  EXPECT_EQ(lines[0], "Добрый вечер, путник.");
  EXPECT_EQ(lines[2], "Но моя фляжка с маслом пропала, а без неё фонари не зажечь.");
  EXPECT_FALSE(TypeOf<LocalizedTextTable>()->FindField("lamplighter"));
}

TEST(LocalizedTextTable, WithoutAPlayerTheEntriesStayEnglish) {
  TestWorld test;
  // No scene is loaded, so there is no player to lead the table to a store. It logs an error and
  // keeps the English lines.
  Ref<LocalizedTextTable> table = GameObject::Create("Elsewhere")->AddComponent<LocalizedTextTable>();
  test.Frames(1);
  EXPECT_FALSE(table->player);
  EXPECT_EQ(table->FindEntry("Lamplighter")[0], "Evening, traveller.");
  EXPECT_FALSE(test.errors().empty());
}

}  // namespace
