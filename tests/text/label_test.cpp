// Localised labels: the text of the chosen language, with its markers turned into line breaks.

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/objects.h"
#include "state/progress_store.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

struct Label {
  explicit Label(bool withStore = true, bool withText = true) {
    if (withStore) store = GameObject::Create(names::StoreObject)->AddComponent<state::ProgressStore>();
    Ref<GameObject> object = GameObject::Create("Label");
    if (withText) text = object->AddComponent<Text>();
    label = object->AddComponent("LocalizedLabel");
  }
  /// Sets a field as the scene would: the label's type is known only to the registry.
  void Set(const char* name, std::string value) {
    const FieldInfo* field = TypeRegistry::instance().Find("LocalizedLabel")->FindField(name);
    field->set(field->owner->cast(label.Get()), Value(std::move(value)));
  }
  void SetAll() {
    const char* texts[] = {
        "Play", "Spielen", "Jouer", "Jugar", "Gioca", "Jogar", "ИгратьLineBreakMarkerсейчас"};
    for (int i = 0; i < 7; ++i) Set(("textLanguage" + std::to_string(i + 1)).c_str(), texts[i]);
  }
  void Refresh() { label->gameObject()->SendMessage("Refresh"); }

  TestWorld test;
  Ref<state::ProgressStore> store;
  Ref<Text> text;
  Ref<Component> label;
};

TEST(LocalizedLabel, ShowsTheTextOfTheChosenLanguage) {
  struct Case {
    const char* stored;  ///< null: never chosen
    const char* shown;
  };
  const Case cases[] = {
      {nullptr, "Play"},    {"English", "Play"},  {"German", "Spielen"},   {"French", "Jouer"},
      {"Spanish", "Jugar"}, {"Italian", "Gioca"}, {"Portuguese", "Jogar"}, {"Russian", "Играть\nсейчас"},
      {"german", "Scene"},  {" German", "Scene"}, {"Elvish", "Scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing chosen");
    Label l;
    l.SetAll();
    l.text->SetText("Scene");
    if (c.stored) l.store->SetString("Language", c.stored);
    l.test.Frames(1);
    EXPECT_EQ(l.text->text(), c.shown);
    EXPECT_TRUE(l.test.errors().empty());
  }
}

TEST(LocalizedLabel, TurnsEveryMarkerIntoOneLineBreak) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"LineBreakMarkerUpLineBreakMarkerLineBreakMarkerDownLineBreakMarker", "\nUp\n\nDown\n"},
      {"LineBreakMarkerLineBreakMarker", "\n\n"},
      {"No marker", "No marker"},
      {"linebreakmarker stays", "linebreakmarker stays"},
      {"LineBreakMarke", "LineBreakMarke"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label l;
    l.Set("textLanguage1", c.text);
    l.test.Frames(1);
    EXPECT_EQ(l.text->text(), c.shown);
    l.Refresh();  // a second apply starts again from the stored text
    EXPECT_EQ(l.text->text(), c.shown);
  }
}

TEST(LocalizedLabel, ARefreshFollowsANewChoiceAndAMissingTextShowsEmpty) {
  Label l;
  l.Set("textLanguage1", "Play");
  l.Set("textLanguage3", "Jouer");
  l.test.Frames(1);
  EXPECT_EQ(l.text->text(), "Play");
  l.store->SetString("Language", "French");
  l.test.Frames(3);
  EXPECT_EQ(l.text->text(), "Play");  // the label does not watch the choice
  l.Refresh();
  EXPECT_EQ(l.text->text(), "Jouer");
  l.store->SetString("Language", "German");  // set in the scene for no one: no fallback to English
  l.Refresh();
  EXPECT_EQ(l.text->text(), "");
  // A choice that names no language leaves what is shown, markers turned.
  l.text->SetText("OneLineBreakMarkerTwo");
  l.store->SetString("Language", "Klingon");
  l.Refresh();
  EXPECT_EQ(l.text->text(), "One\nTwo");
}

TEST(LocalizedLabel, WithoutAStoreOrATextItEndsItsApplyAndWritesNothing) {
  {
    Label l(false);
    l.Set("textLanguage1", "Play");
    l.text->SetText("SceneLineBreakMarkerText");
    l.test.Frames(1);
    EXPECT_EQ(l.text->text(), "SceneLineBreakMarkerText");
    EXPECT_EQ(l.test.errors().size(), 1u);
    l.Refresh();
    EXPECT_EQ(l.test.errors().size(), 2u);
  }
  {
    Label l(true, false);
    l.Set("textLanguage1", "Play");
    l.test.Frames(1);
    EXPECT_EQ(l.test.errors().size(), 1u);
    EXPECT_EQ(l.store->GetString("Language"), "");  // read, and so created, before the write failed
  }
}

TEST(LocalizedLabel, BeforeItsSetUpARefreshHasOnlyWhatTheSceneGaveAndTheSetUpTakesItsOwn) {
  Label l;
  l.SetAll();
  l.label->gameObject()->SetActive(false);  // under a hidden panel: not started
  l.store->SetString("Language", "Russian");
  l.text->SetText("Scene");
  // The scene gave no store: the null-reference error, before anything is read or written.
  EXPECT_THROW(test_support::Call(l.label, "Refresh"), engine::NullReferenceException);
  EXPECT_EQ(l.text->text(), "Scene");

  // The scene gave both references: a refresh applies with them, and the set-up replaces the text's.
  const Ref<Text> other = GameObject::Create("Other")->AddComponent<Text>();
  test_support::SetField(l.label, "progressStore", Value(l.store));
  test_support::SetField(l.label, "targetText", Value(other));
  test_support::Call(l.label, "Refresh");
  EXPECT_EQ(other->text(), "Играть\nсейчас");
  EXPECT_EQ(l.text->text(), "Scene");
  l.label->gameObject()->SetActive(true);
  l.test.Frames(1);
  EXPECT_EQ(l.text->text(), "Играть\nсейчас");
  EXPECT_EQ(test_support::GetField(l.label, "targetText").AsObject().Get(), l.text.Get());
  EXPECT_TRUE(l.test.errors().empty()) << l.test.errors()[0];
}

TEST(LocalizedLabel, WithoutStoreObjectTheSetUpKeepsTheStoreTheSceneGave) {
  Label l(false);
  l.Set("textLanguage2", "Spielen");
  auto kept = GameObject::Create("KeptStore")->AddComponent<state::ProgressStore>();
  kept->SetString("Language", "German");
  test_support::SetField(l.label, "progressStore", Value(kept));
  l.test.Frames(1);
  EXPECT_EQ(l.text->text(), "Spielen");
  EXPECT_TRUE(l.test.errors().empty()) << l.test.errors()[0];
}

}  // namespace
