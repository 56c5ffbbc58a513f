// The text table: the language it takes from the progress store, its entries by name and by field.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "save/api/save_store.h"
#include "state/progress_store.h"
#include "support/fields_only.h"
#include "support/test_world.h"
#include "text/localized_text_table.h"
#include "text/text_data.h"

namespace {

using test_support::TestWorld;
using text::LocalizedTextTable;

struct Table {
  TestWorld test;
  Ref<state::ProgressStore> store =
      GameObject::Create(names::StoreObject)->AddComponent<state::ProgressStore>();
  Ref<GameObject> playerObject = GameObject::Create(names::PlayerObject);
  Ref<LocalizedTextTable> Start(const char* language = nullptr) {
    if (language) store->SetString(std::string(names::Language), language);
    playerObject->AddComponent<test_support::FieldsOnlyPlayer>()->store = store;
    Ref<LocalizedTextTable> table = playerObject->AddComponent<LocalizedTextTable>();
    test.ClearLog();
    test.Frames(1);
    return table;
  }
  int LinesLogged(std::string_view text) const {
    return int(std::count_if(test.log().begin(), test.log().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
};

TEST(LocalizedTextTable, AFreshSaveGetsAnEmptyLanguageAndTheEnglishTexts) {
  Table t;
  Ref<LocalizedTextTable> table = t.Start();
  EXPECT_EQ(table->player->store, t.store);
  EXPECT_EQ(table->FindEntry("Ferryman")[0], "Ahoy there! The river runs high today.");
  EXPECT_TRUE(save::SaveStore::Exists(std::string(state::ProgressStore::kIdPrefix) + "Language"));
  EXPECT_EQ(t.store->GetString("Language"), "");
  EXPECT_TRUE(t.test.log().empty());
}

TEST(LocalizedTextTable, TakesTheStoredLanguageAndLogsAsEachLanguageDoes) {
  struct Case {
    const char* stored;
    const char* firstLine;  ///< the Ferryman's first line
    const char* logged;     ///< the one line logged, or none
  };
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
    EXPECT_EQ(t.test.log().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(t.LinesLogged(c.logged), 1);
    }
    // Whatever the language, every entry keeps its line count and the option lines stay in place.
    const auto starts = text::data::LineStarts();
    for (size_t i = 0; i + 1 < starts.size(); ++i)
      EXPECT_EQ(table->entry(int(i)).Count(), starts[i + 1] - starts[i]);
    EXPECT_NE(table->FindEntry("FerrymanFirstLinesSuffix")[2], "");
    EXPECT_EQ(table->FindEntry("FerrymanFirstLinesSuffix")[1], "");
  }
}

TEST(LocalizedTextTable, ALaterChoiceReachesOnlyATableThatStartsAfterIt) {
  Table t;
  Ref<LocalizedTextTable> table = t.Start("German");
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
  EXPECT_THROW(table->FindEntry("Nobody"), NullReferenceException);

  const FieldInfo* field = TypeOf<LocalizedTextTable>()->FindField("Lamplighter");
  ASSERT_TRUE(field);
  List<std::string> lines;
  Codec<List<std::string>>::FromValue(field->get(&*table), lines);
  EXPECT_EQ(lines, table->FindEntry("Lamplighter"));
  EXPECT_EQ(lines[0], "Добрый вечер, путник.");
  EXPECT_EQ(lines[2], "Но моя фляжка с маслом пропала, а без неё фонари не зажечь.");
  EXPECT_FALSE(TypeOf<LocalizedTextTable>()->FindField("lamplighter"));
}

TEST(LocalizedTextTable, WithoutAPlayerTheEntriesStayEnglish) {
  TestWorld test;
  Ref<LocalizedTextTable> table = GameObject::Create("Elsewhere")->AddComponent<LocalizedTextTable>();
  test.Frames(1);
  EXPECT_FALSE(table->player);
  EXPECT_EQ(table->FindEntry("Lamplighter")[0], "Evening, traveller.");
  EXPECT_FALSE(test.errors().empty());
}

}  // namespace
