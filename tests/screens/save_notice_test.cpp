// The save notice, with the shipped prefab and the real progress store: what it tells of a disk that
// refuses and of a save found damaged, in the chosen language, and for how long.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "engine/platform/files.h"
#include "engine/script.h"
#include "state/progress_store.h"
#include "support/script_access.h"
#include "support/test_world.h"
#include "text/localized_text_table.h"

namespace {

using test_support::GetField;
using test_support::TestWorld;

struct NoticeWorld {
  TestWorld test{{"scenes/notice.yaml", R"(objects:
  - {name: StoreObject, components: [{ProgressStore: {}}]}
  - {name: SaveNotice, prefab: prefabs/save_notice.yaml}
)"}};
  Ref<state::ProgressStore> store;

  void Load() {
    ASSERT_TRUE(test.Load("notice")) << test.errors().front();
    store = test.Find("StoreObject")->GetComponent<state::ProgressStore>();
    test.Frames(1);
  }
  std::string Shown() const {
    return GetField(test.Find("SaveNotice"), "SaveNotice", "shownText").AsString();
  }
  bool PanelShown() const {
    return test.Find("SaveNotice")->transform()->Find("SaveNoticePanel")->gameObject()->activeSelf();
  }
};

std::string Lines(std::string_view entry, std::string_view language, std::initializer_list<int> numbers) {
  const auto lines = text::EntryLines(entry, language);
  std::string joined;
  for (const int n : numbers) joined += (joined.empty() ? "" : "\n") + std::string(lines[size_t(n)]);
  return joined;
}

TEST(SaveNotice, TellsWhyProgressIsNotSavedUntilItIsAndThenThatItIs) {
  NoticeWorld w;
  w.Load();
  EXPECT_FALSE(w.PanelShown());
  engine::RefuseWrites(ENOSPC);
  w.store->SetString("Language", "Russian");  // held, and read back by the notice
  w.test.Frames(1);
  EXPECT_TRUE(w.PanelShown());
  EXPECT_EQ(w.Shown(), Lines("SaveRefused", "Russian", {0, 3}));

  engine::RefuseWrites(EACCES);
  w.store->SetInt("Door", 1);
  w.test.Frames(1);
  EXPECT_EQ(w.Shown(), Lines("SaveRefused", "Russian", {1, 3}));

  engine::RefuseWrites(0);
  w.store->SetInt("Door", 2);
  w.test.Frames(1);
  EXPECT_EQ(w.Shown(), Lines("SaveRefused", "Russian", {4}));
  Time::SetTimeScale(1e-17f);  // the notice counts unscaled seconds, paused or not
  w.test.Seconds(5.5);
  EXPECT_FALSE(w.PanelShown());
  EXPECT_EQ(w.Shown(), "");
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(SaveNotice, TellsOnceThatASaveWasFoundDamaged) {
  std::string bytes;
  {
    TestWorld earlier;
    state::ProgressStore writer;
    writer.SetString("Language", "German");
    writer.SetInt("GameStarted", 1);  // newest, so first in the save: the cut spares it
    std::ifstream in(Home::PersistentDataPath() / "progress.sav", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  NoticeWorld w;
  std::ofstream(Home::PersistentDataPath() / "progress.sav", std::ios::binary)
      << bytes.substr(0, bytes.size() - 3);

  w.Load();
  // The language was the oldest entry, and the cut took it: the notice speaks the first language.
  EXPECT_EQ(w.Shown(), Lines("SaveDamaged", "English", {0, 1}));
  EXPECT_EQ(w.store->GetInt("GameStarted"), 1);
  w.test.Seconds(16);
  EXPECT_FALSE(w.PanelShown());
  ASSERT_TRUE(w.test.Load("notice"));  // a notice of the next scene does not tell it again
  w.test.Frames(2);
  EXPECT_FALSE(w.PanelShown());
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

}  // namespace
