// The kept HUD's item bar as the player meets it: carried items shown in the five slots, used by a click in
// the place they belong to, the bar closing up, and the carried objects that follow items 1 and 9.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/input/input_feed.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "player/player_controller.h"
#include "screens/hud/inventory_panel.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace {

using screens::InventoryPanel;
using test_support::TestWorld;

/// The real item bar of the kept HUD beside the real player, and the object item 6 is used on.
std::string Scene() {
  return "objects:\n" + test_support::PlayerHub("Hall", "  ", false) +
         test_support::Player("", ", position: [0, 3, 9]") + R"(  - {name: Item6Target}
  - name: Ground
    position: [0, 2, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
)";
}

// The world is declared first, so it is built before the references below it and destroyed after
// them. Each test makes its own bar, with its own store and carried list.
struct BarWorld {
  TestWorld test{{"scenes/bar.yaml", Scene()}};
  Ref<player::PlayerController> player;
  List<Ref<Sprite>> sprites;

  /// Loads the bar with `items` carried in the scene `place`.
  explicit BarWorld(std::vector<int> items, const std::string& place = "Elsewhere") {
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty error list after a good load.
    EXPECT_TRUE(test.Load("bar")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    // The place is a value in the store, not the name of the loaded scene, which is "bar" here in
    // every test. It has to be written before a click, because a use depends on it.
    player->store->SetString("CurrentScene", place);
    // Each icon is a separate sprite, so a test can tell by identity which one a slot shows. The
    // index is one less than the icon's number: item 6 shows icon 5, which is sprites[4].
    for (int i = 0; i < 8; ++i) {
      sprites.Add(Sprite::Create(Texture2D::Create(4, 4), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f)));
      player->controlPrompts->itemIcons[i] = sprites[i];
    }
    test.Frames(1);
    // The items go straight into the saved list, past the bar. The slots and their keys follow
    // only when the master slot refreshes, so the call below must come after the whole loop.
    for (int item : items) player->controlPrompts->savedItems.Add(item);
    player->inventoryPanel->RefreshAllSlots();
    test.Frames(1);
  }
  // Slots count from 1 to 5, as their object names do, while positions in the carried list count
  // from 0.
  Ref<InventoryPanel> Slot(int n) const {
    return test.Find("ItemSlot" + std::to_string(n))->GetComponent<InventoryPanel>();
  }
  // Presses the button component directly, so the test depends on neither pointer position nor
  // layout.
  void Click(int n) { Slot(n)->GetComponent<Button>()->Press(); }
  std::vector<int> Carried() const {
    std::vector<int> items;
    for (int item : player->controlPrompts->savedItems) items.push_back(item);
    return items;
  }
  // Reads the five keys from the store rather than from the slots, so it shows what the last
  // refresh wrote. An empty slot reads 0.
  std::vector<int> SlotKeys() const {
    std::vector<int> keys;
    for (int n = 1; n <= 5; ++n) keys.push_back(player->store->GetInt("SlotKeyPrefix" + std::to_string(n)));
    return keys;
  }
  // True while the slot's animator is in the state that a refresh with a new item or a changed
  // count plays. It tells nothing of earlier pops once another state has taken over.
  bool Popped(int n) const {
    return Slot(n)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("CounterChangeState");
  }
  /// A part of the player's figure is shown: its satchel (the accessory) or its hand lantern.
  bool FigureShows(std::string_view part) const {
    return test.Find("VisualObject/" + std::string(part))->activeSelf();
  }
};

TEST(InventoryPanel, TheBarShowsTheFirstFiveItemsAndWritesEverySlotKey) {
  BarWorld w({2, 6, 8, 5, 3, 4});
  EXPECT_EQ(w.SlotKeys(), (std::vector<int>{2, 6, 8, 5, 3})) << "a sixth item has no slot and no key";
  EXPECT_EQ(w.Slot(2)->GetComponent<Image>()->sprite, w.sprites[4]) << "item 6 shows icon 5";
  EXPECT_EQ(w.Slot(4)->GetComponent<Image>()->sprite, w.sprites[3]) << "item 5 shares item 4's icon";
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(w.Popped(n)) << n;

  // Removing from the back keeps the lower indexes valid: taking out 5, 4 and 3 drops items 4, 3
  // and 5 and leaves 2, 6, 8.
  w.player->controlPrompts->savedItems.RemoveAt(5);
  w.player->controlPrompts->savedItems.RemoveAt(4);
  w.player->controlPrompts->savedItems.RemoveAt(3);
  w.Slot(2)->RefreshAllSlots();
  // The list already holds three items, yet the keys still end in 5 and 3, which proves that the
  // call on slot 2 wrote nothing.
  EXPECT_EQ(w.SlotKeys(), (std::vector<int>{2, 6, 8, 5, 3})) << "only the master slot refreshes the bar";
  w.player->inventoryPanel->RefreshAllSlots();
  EXPECT_EQ(w.SlotKeys(), (std::vector<int>{2, 6, 8, 0, 0}));
  // Slots 3 and 4 are the last filled and the first empty one, so an error of one in the count
  // would show here.
  EXPECT_TRUE(w.Slot(3)->GetComponent<Image>()->enabled());
  EXPECT_FALSE(w.Slot(4)->GetComponent<Image>()->enabled());
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(InventoryPanel, AnItemIsUsedOnlyInItsPlaceAndTheBarClosesUp) {
  {
    BarWorld w({2, 6, 8});
    // Slot 2 holds item 6, and the default place "Elsewhere" is not where it is used, so the click
    // must leave the list whole.
    w.Click(2);
    EXPECT_EQ(w.Carried(), (std::vector<int>{2, 6, 8})) << "not its place";
  }
  BarWorld w({2, 6, 8}, "LampTower");
  w.Click(2);
  EXPECT_EQ(w.Carried(), (std::vector<int>{2, 8}));
  EXPECT_EQ(w.SlotKeys(), (std::vector<int>{2, 8, 0, 0, 0}));
  EXPECT_EQ(w.player->store->GetInt("Item6KeyA"), 1);
  EXPECT_EQ(w.Slot(2)->GetComponent<Image>()->sprite, w.sprites[6]) << "item 8 moved up, showing icon 7";
  EXPECT_FALSE(w.Slot(3)->GetComponent<Image>()->enabled());
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();

  // Using every slot at once is the master slot's alone.
  BarWorld all({2, 6, 8, 6}, "LampTower");
  all.Slot(3)->UseAllSlots();
  EXPECT_EQ(all.Carried(), (std::vector<int>{2, 6, 8, 6}));
  // When the first 6 goes, the list is {2, 8, 6} and the second 6 has moved from index 3 to index
  // 2. An index noted before the first removal would then point past the end.
  all.player->inventoryPanel->UseAllSlots();
  EXPECT_EQ(all.Carried(), (std::vector<int>{2, 8})) << "both sixes used, each from where it stood";
  EXPECT_TRUE(all.test.errors().empty()) << all.test.errors().front();
}

TEST(InventoryPanel, DelayedUsesRemoveTheirOwnItemWhereverItStandsAfterTheWait) {
  {
    // Items 3 and 4 used together: 3 leaves after a second, 4 after two, and item 8 stays.
    BarWorld w({3, 4, 8}, "Crossing");
    w.Click(1);
    w.Click(2);
    // 1.1 seconds lies past item 3's wait of one second and short of item 4's two.
    w.test.Seconds(1.1);
    EXPECT_EQ(w.Carried(), (std::vector<int>{4, 8}));
    EXPECT_EQ(w.player->store->GetInt("Item3Key"), 1);
    w.test.Seconds(1.0);
    // Item 4 was clicked at index 1 but stands at index 0 by now. Removal by the clicked position
    // would have taken item 8 instead.
    EXPECT_EQ(w.Carried(), (std::vector<int>{8}));
    EXPECT_EQ(w.SlotKeys(), (std::vector<int>{8, 0, 0, 0, 0}));
    EXPECT_EQ(w.player->store->GetInt("Item4Key"), 1);
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
  {
    // A second click during the wait finds the item gone and removes nothing more.
    BarWorld w({3, 8}, "Crossing");
    w.Click(1);
    w.test.Seconds(0.5);
    w.Click(1);
    // Together with the half second before the second click this makes 2 seconds, so a wait
    // started by that click would also have ended, at 1.5. Item 8 stands in slot 1 by then and
    // must not be taken in item 3's stead.
    w.test.Seconds(1.5);
    EXPECT_EQ(w.Carried(), (std::vector<int>{8}));
    EXPECT_EQ(w.SlotKeys(), (std::vector<int>{8, 0, 0, 0, 0}));
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
}

TEST(InventoryPanel, CarriedObjectsFollowTheirItemAndNeverOutliveIt) {
  BarWorld w({1, 9}, "PlaceA");
  Ref<GameObject> bag = w.Slot(1)->carriedObject;
  Ref<GameObject> lamp = w.Slot(2)->carriedObject;
  // The checks below dereference both objects, so the test stops here if either is absent.
  ASSERT_TRUE(bag && lamp);
  EXPECT_EQ(bag->name(), "BagCount");
  EXPECT_EQ(lamp->name(), "PromptKeyC");
  EXPECT_EQ(bag->transform()->parent(), w.Slot(1)->transform());
  EXPECT_FALSE(w.FigureShows("Satchel")) << "an empty bag is not worn";
  // The count alone is changed; the figure is checked after the master slot has refreshed and a
  // frame has run.
  w.player->store->SetInt("BagCount", 1);
  w.player->inventoryPanel->RefreshAllSlots();
  w.test.Frames(1);
  EXPECT_TRUE(w.FigureShows("Satchel")) << "item 1 shown tells the figure";
  // The count returns to 0 without a refresh, so the click below uses item 1 with an empty bag,
  // and the last check on the count shows that using it adds nothing.
  w.player->store->SetInt("BagCount", 0);

  // Item 1 used: item 9 moves into slot 1 with a watch of its own, and slot 2 keeps none.
  w.Click(1);
  w.test.Frames(1);
  EXPECT_EQ(w.Carried(), (std::vector<int>{9}));
  EXPECT_FALSE(bag) << "destroyed";
  EXPECT_FALSE(lamp) << "slot 2 no longer shows item 9";
  // The old reference to slot 2's object is empty while this one is set, so item 9 got a new
  // object in slot 1 and its former one was not moved over.
  Ref<GameObject> moved = w.Slot(1)->carriedObject;
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->name(), "PromptKeyC");
  EXPECT_EQ(moved->transform()->parent(), w.Slot(1)->transform());
  EXPECT_FALSE(w.Slot(2)->carriedObject);
  EXPECT_EQ(w.player->store->GetInt("BagCount"), 0);
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(InventoryPanel, TheCarriedWatchPopsItsSlotWhenTheItemsKeyChanges) {
  BarWorld w({1});
  Ref<GameObject> bag = w.Slot(1)->carriedObject;
  // The refresh in the constructor has already popped the slot. Without leaving that state first,
  // the check for a pop below could pass with no change of the count.
  w.Slot(1)->GetComponent<Animator>()->Play("Rest");
  w.test.Frames(1);
  w.player->store->SetInt("BagCount", 3);
  w.player->inventoryPanel->RefreshAllSlots();
  w.test.Frames(1);
  EXPECT_TRUE(w.Popped(1));
  // The refresh must not rebuild the object for an unchanged item, since the reference taken
  // before it is used again for the text below.
  EXPECT_EQ(w.Slot(1)->carriedObject, bag) << "the same item keeps its watch";
  w.test.Seconds(3);
  EXPECT_EQ(bag->GetComponent<Text>()->text(), "3");
}

TEST(InventoryPanel, ItemSevenSwitchesOnTheSecondClickOrByTheController) {
  BarWorld w({7});
  w.Click(1);
  EXPECT_EQ(w.player->store->GetInt("AttachmentFlag"), 0) << "the first click only releases";
  w.Click(1);
  EXPECT_EQ(w.player->store->GetInt("AttachmentFlag"), 1);
  EXPECT_TRUE(w.FigureShows("HandLantern"));
  EXPECT_EQ(w.Carried(), (std::vector<int>{7})) << "a switch stays carried";

  // The flag is 1 after the two clicks. The key must turn it back to 0 once, when it is let go, so
  // three held frames rule out a switch on the press and a switch on each frame.
  InputFeed::KeyDown(KeyCode::F);
  w.test.Frames(3);
  EXPECT_EQ(w.player->store->GetInt("AttachmentFlag"), 1) << "held: pressed, not yet used";
  InputFeed::KeyUp(KeyCode::F);
  w.test.Frames(1);
  EXPECT_EQ(w.player->store->GetInt("AttachmentFlag"), 0);
  EXPECT_FALSE(w.FigureShows("HandLantern"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

}  // namespace
