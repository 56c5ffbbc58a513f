// Every name by which the game's code and data reach another script names something registered: read
// from the source and the data of the checkout, resolved against the registry of this very program.

#include "names/name_reach.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/source_tree.h"

namespace {

namespace fs = std::filesystem;
using name_reach::Constants;
using name_reach::Report;

// The whole file in one string. A file that cannot be opened gives an empty string, not an error,
// so its names go unchecked; the minimum counts in the tests notice this only when many files are
// lost.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Forward slashes on every platform, since the checks compare these paths with literals such as
// "src/names/" and "data/scenes/". A file src/names/keys.h below the source tree gives exactly
// "src/names/keys.h".
std::string Relative(const fs::path& path) {
  return fs::relative(path, engine::SourceTree()).generic_string();
}

// Extensions are given with their dot, as path::extension() returns them. A folder that does not
// exist makes the iterator throw, so the calling test fails instead of passing over an empty list.
std::vector<fs::path> Files(const fs::path& folder, std::initializer_list<std::string_view> extensions) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    for (std::string_view extension : extensions)
      if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the list of problems in the same
  // order from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Each problem starts with its own line break, so the result can follow a heading directly; it is
// empty when there are no problems.
std::string Listed(const Report& report) {
  std::string text;
  for (const auto& problem : report.problems) text += "\n  " + problem.where + ": " + problem.what;
  return text;
}

/// Problems found in one piece of source, as the file `file` would hold it.
Report CheckedSource(std::string_view file, std::string_view text) {
  // Only the snippet's own constants are known here. A name it uses without declaring, such as
  // names::MilestoneObject in a case below, has no value to look up.
  Constants constants;
  constants.Read(file, text);
  Report report;
  // The header's rules apply by path, so a case that tests them must give a file under src/names/.
  // The ordinary source check runs on such a file as well.
  if (file.starts_with("src/names/")) name_reach::CheckNamesHeader(file, text, constants, report);
  name_reach::CheckSource(file, text, constants, report);
  return report;
}

Report CheckedData(std::string_view text) {
  Report report;
  name_reach::CheckData("scenes/case.yaml", engine::ParseDataText(text, "scenes/case.yaml"), report);
  return report;
}

// Runs in two passes over the source, then one over the data. Code and data have separate reports,
// so that each has its own count and its own list of failures.
TEST(NameReach, EveryNameInTheSourceAndTheDataResolvesAgainstTheRegistry) {
  const fs::path root = engine::SourceTree();
  std::vector<fs::path> sources;
  for (const fs::path& path : Files(root / "src", {".cpp", ".h"}))
    if (!Relative(path).starts_with("src/engine/")) sources.push_back(path);
  // An assertion that stops the test: with a wrong root or a nearly empty folder, the later
  // expectation of no problems would hold without having checked anything.
  ASSERT_GT(sources.size(), 200u) << "the game's source is read from " << root;

  Constants constants;
  // The constants of all these files are read before the first one is checked, because a file may
  // use a constant that a file later in the order declares.
  for (const fs::path& path : sources) constants.Read(Relative(path), Read(path));
  Report code;
  for (const fs::path& path : sources) {
    const std::string file = Relative(path), text = Read(path);
    name_reach::CheckNamesHeader(file, text, constants, code);
    name_reach::CheckSource(file, text, constants, code);
  }
  EXPECT_TRUE(code.problems.empty()) << code.problems.size()
                                     << " names in the source name nothing:" << Listed(code);
  // A reading that stopped recognising reaches would also report no problems. The minimum count
  // tells that apart from source whose names all resolve.
  EXPECT_GT(code.checked, 300) << "the source's by-name reaches are found";
  // Puts the count into GoogleTest's result file, where a gradual drop can be seen even while it
  // stays above the minimum.
  RecordProperty("sourceNamesChecked", code.checked);

  Report data;
  for (const fs::path& path : Files(root / "data", {".yaml"})) {
    const std::string file = Relative(path);
    // A file that does not parse becomes one problem under its own path, and the loop goes on.
    // Without the catch, the first such file would end the test before the other findings were
    // listed.
    try {
      name_reach::CheckData(file, engine::ParseDataFile(path, file), data);
    } catch (const std::exception& error) {
      data.problems.push_back({file, error.what()});
    }
  }
  EXPECT_TRUE(data.problems.empty()) << data.problems.size()
                                     << " names in the data name nothing:" << Listed(data);
  EXPECT_GT(data.checked, 3000) << "the scenes', prefabs' and clips' names are found";
  RecordProperty("dataNamesChecked", data.checked);
}

// Unlike the test above, this one gathers everything first and judges at the end, since whether an
// object or key exists depends on all the code and data together.
TEST(NameReach, EveryObjectNameAndKeyReachesWhatTheGameHolds) {
  const fs::path root = engine::SourceTree();
  Constants constants;
  // Path and text are kept together because the text is used twice: now for the constants, and
  // below for the checker.
  std::vector<std::pair<std::string, std::string>> sources;
  for (const fs::path& path : Files(root / "src", {".cpp", ".h"}))
    if (const std::string file = Relative(path); !file.starts_with("src/engine/")) {
      sources.emplace_back(file, Read(path));
      constants.Read(file, sources.back().second);
    }
  // The checker keeps a reference to the constants, not a copy, so they must outlive it; declaring
  // them first ensures that.
  name_reach::ObjectsAndKeys check(constants);
  // Texts are stored by path, so the order of adding does not matter, but adding a path a second
  // time would replace its earlier text.
  for (const auto& [file, text] : sources) check.AddSource(file, text);
  // Scenes go in before the prefabs they instance. That works because instances are unfolded only
  // in Check, which looks up "prefabs/item.yaml" as "data/prefabs/item.yaml"; the paths given here
  // must therefore keep their "data/" prefix. A scene's own name also comes from its path:
  // data/scenes/Mill.yaml holds the scene "Mill".
  for (const char* folder : {"data/scenes", "data/prefabs"})
    for (const fs::path& path : Files(root / folder, {".yaml"}))
      check.AddData(Relative(path), engine::ParseDataFile(path, Relative(path)));
  Report report;
  // Must come after the last AddSource and AddData: a name held only by something added later
  // would be reported as reaching nothing.
  check.Check(name_reach::kLeftEmpty, report);
  EXPECT_TRUE(report.problems.empty())
      << report.problems.size() << " object names and keys reach nothing:" << Listed(report);
  EXPECT_GT(report.checked, 1000) << "the object names, paths and keys are found";
  RecordProperty("objectsAndKeysChecked", report.checked);
}

// The reaches that once named nothing, each as the code had it: the check must find every one.
TEST(NameReach, FindsEachKindOfNameThatNamesNothing) {
  // The file path decides which rules apply to the code, and the problem is a part of the expected
  // message, not the whole of it.
  struct Case {
    const char* file;
    const char* code;
    const char* problem;
  };
  const Case cases[] = {
      // A field set on a script got by name through a variable.
      {"src/a.cpp", R"(
void F(Ref<GameObject> piece) {
  const Ref<Component> item =
      piece->transform()->Find("Holder/Trigger")->GetComponent("PickupItem");
  item->SendMessage("Release");
  SetScriptField(item, "sourceObject", gameObject());
})",
       "PickupItem has no field \"sourceObject\""},
      // ... through a function that returns it.
      {"src/a.cpp", R"(
Ref<Component> SwingWheel(const Ref<Collider>& other) {
  const Ref<GameObject> object = other->gameObject();
  if (object->name() != "Swing") return {};
  return object->GetComponent("MotorWheelSound");
}
void B::OnTriggerExit(Ref<Collider> other) {
  if (const Ref<Component> wheel = SwingWheel(other)) SetScriptField(wheel, "push", -2.0f);
})",
       "MotorWheelSound has no field \"push\""},
      // A script name that no component registers, through a constant.
      {"src/a.cpp", R"(
constexpr std::string_view FollowerVisualScript = "FollowerFigure";
constexpr std::string_view FollowerLaunchMessage = "Launch";
void A::Update() { GameObject::Find("Figure")->GetComponent(FollowerVisualScript)->SendMessage(FollowerLaunchMessage, 15); })",
       "the script \"FollowerFigure\" is not registered"},
      // A field and an operation of a script that a scene hands over.
      {"src/a.cpp", R"(
class T : public MonoBehaviour {
 public:
  Ref<Behaviour> actor;
  void Start() { SetScriptField(actor, "moving", true); }
};)",
       "no registered script has a field \"moving\""},
      {"src/a.cpp", "void T::Start() { CallScript(actor, \"RollWithPosition\"); }",
       "no registered script has an operation \"RollWithPosition\""},
      // A message sent to a script that does not handle it.
      {"src/a.cpp",
       "void R::Update() { SendToScript(names::MilestoneObject, \"MilestoneScript\", \"RestoreMessage02\"); "
       "}",
       "MilestoneScript has no operation \"RestoreMessage02\""},
      {"src/names/messages.h", R"(inline constexpr std::string_view RelayMessagePrefix = "RestoreMessage";)",
       "no registered script has an operation \"RestoreMessage\""},
      // Names that no component registers, kept as constants named for their role.
      {"src/a.cpp", R"(constexpr std::string_view RewardsScript = "RewardsScript";)",
       "the script \"RewardsScript\" is not registered"},
      {"src/a.cpp", R"(constexpr std::string_view TimedRewardMessage = "GrantTimedReward";)",
       "no registered script has an operation \"GrantTimedReward\""},
      {"src/names/scripts.h",
       R"(inline constexpr std::string_view ArrivalListenerScript = "ArrivalListenerScript";)",
       "the script \"ArrivalListenerScript\" is not registered"},
      {"src/names/messages.h", R"(inline constexpr std::string_view ArrivalMessage = "ArrivalMessage";)",
       "no registered script has an operation \"ArrivalMessage\""},
      {"src/a.cpp", R"(
constexpr std::string_view FinishScriptName = "FinishScriptName";
void L::Finish() { CallScript(finishTarget->GetComponent(FinishScriptName), "Finish"); })",
       "the script \"FinishScriptName\" is not registered"},
      {"src/a.cpp", R"(
constexpr std::string_view kMessageReceiverScript = "HudMessageReceiver";
constexpr std::string_view kReceiverMessageA = "OnHudMessageA";)",
       "no registered script has an operation \"OnHudMessageA\""},
      {"src/a.cpp", R"(
constexpr std::string_view kFirstMessage = "OnMenuButtonPressed";
void M::Update() { messageTarget->SendMessage(kFirstMessage); })",
       "no registered script has an operation \"OnMenuButtonPressed\""},
      // A text field whose default names a field that no script has.
      {"src/a.cpp", R"(
class S : public MonoBehaviour {
  std::string counterComponent;
  std::string counterField = "liveCount";
};)",
       "no registered script has a field \"liveCount\""},
      // A coroutine started by a name that no operation has.
      {"src/a.cpp", "void C::Start() { StartCoroutine(\"Sparkle\"); }",
       "no registered script has an operation \"Sparkle\""},
  };
  for (const Case& c : cases) {
    const Report report = CheckedSource(c.file, c.code);
    bool found = false;
    // One matching message is enough. Other problems in the same snippet do not fail the case, so
    // a snippet can be short and leave unrelated names unresolved.
    for (const auto& problem : report.problems)
      found = found || problem.what.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.code << "\nfound:" << Listed(report);
  }

  // The same reaches, mended, pass.
  const Report mended = CheckedSource("src/a.cpp", R"(
constexpr std::string_view FigureScript = "SkeletonAnimationDriver";
Ref<Component> SwingWheel(const Ref<Collider>& other) { return other->gameObject()->GetComponent("MotorWheelSound"); }
void B::F(Ref<Collider> other, Ref<GameObject> piece) {
  if (const Ref<Component> wheel = SwingWheel(other)) SetScriptField(wheel, "accel", -2.0f);
  const Ref<Component> item = piece->GetComponent("PickupItem");
  SetScriptField(item, "source", gameObject());
  item->SendMessage("Release");
  GameObject::Find("Figure")->GetComponent(FigureScript)->SendMessage("PlayOverlayA");
  SendToScript(names::MilestoneObject, "MilestoneScript", "CritterGoalMessage");
  StartCoroutine(Release());
  std::string counterField;
})");
  // The counterpart to the cases above: a check that reported too much would pass every one of
  // them and fail here.
  EXPECT_TRUE(mended.problems.empty()) << Listed(mended);
  // Shows that the clean result comes from names that were looked up, not from reaches that were
  // skipped.
  EXPECT_GE(mended.checked, 8);
}

TEST(NameReach, FindsEachKindOfNameThatNamesNothingInTheData) {
  struct Case {
    const char* data;
    const char* problem;
  };
  // The last two cases give a script and its operation in two text fields of one component. With
  // gateScript Nope the script itself is the finding; with gateScript PickupItem the script
  // exists, so the operation Open is looked up on that script and is missing there.
  const Case cases[] = {
      {R"(objects: [{name: A, components: [{Nonesuch: {}}]}])", "the script \"Nonesuch\" is not registered"},
      {R"(objects: [{name: A, components: [{PickupItem: {sourceObject: B}}]}])",
       "PickupItem has no field \"sourceObject\""},
      {R"(objects: [{name: A, prefab: prefabs/b.yaml, set: {Child: {MotorWheelSound: {push: 1}}}}])",
       "MotorWheelSound has no field \"push\""},
      {R"(objects:
  - name: A
    components:
      - Button: {onClick: [{target: B, call: MilestoneScript.RestoreMessage02}]})",
       "MilestoneScript has no operation \"RestoreMessage02\""},
      {R"(events: [{time: 0.5, call: Stomp}])", "no registered script has an operation \"Stomp\""},
      {R"(objects: [{name: A, components: [{AnimatorStateSync: {gateScript: Nope, gateOperation: Open}}]}])",
       "the script \"Nope\" is not registered"},
      {R"(objects: [{name: A, components: [{AnimatorStateSync: {gateScript: PickupItem, gateOperation: Open}}]}])",
       "PickupItem has no operation \"Open\""},
  };
  for (const Case& c : cases) {
    const Report report = CheckedData(c.data);
    bool found = false;
    for (const auto& problem : report.problems)
      found = found || problem.what.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.data << "\nfound:" << Listed(report);
  }
}

// Object names and keys that reach nothing, in a small game of one scene and one prefab.
TEST(NameReach, FindsObjectNamesAndKeysThatReachNothing) {
  // Builds a new checker for each snippet, so an object or key that one case makes cannot satisfy
  // the next.
  const auto check = [](std::string_view source, bool withList) {
    Constants constants;
    constants.Read("src/a.cpp", source);
    name_reach::ObjectsAndKeys objects(constants);
    objects.AddSource("src/a.cpp", source);
    // With the scene below, the objects held are Item, Holder, Gate and Crate. The instance takes
    // the name Crate but keeps the prefab's child, so both Item/Holder and Crate/Holder are paths,
    // while no path ends in Holder/Trigger.
    objects.AddData(
        "data/prefabs/item.yaml",
        engine::ParseDataText("objects: [{name: Item, children: [{name: Holder}]}]", "prefabs/item.yaml"));
    objects.AddData("data/scenes/Yard.yaml", engine::ParseDataText(R"(objects:
  - {name: Gate}
  - {name: Crate, prefab: prefabs/item.yaml})",
                                                                   "scenes/Yard.yaml"));
    Report report;
    const name_reach::LeftEmpty leftEmpty[] = {{"Nowhere", "a role no scene fills"}};
    // The list is passed only on request, because Check also reports a listed name that no finding
    // needed: the plain Gate case would otherwise fail over "Nowhere".
    objects.Check(withList ? std::span(leftEmpty) : std::span<const name_reach::LeftEmpty>(), report);
    return report;
  };
  struct Case {
    const char* code;
    const char* problem;  ///< empty when the code reaches what the game holds
  };
  // Two cases need several steps. In Mark, the local name is traced back to the parameter key,
  // which makes Mark a helper that writes its second argument; the call Mark(store, names::Lit)
  // then counts as writing "Lit", and the GetInt finds it. In the last case, "Seen" + scene cannot
  // be resolved to one key, so "Seen" is kept as a written prefix, and "SeenYard" begins with it.
  const Case cases[] = {
      {R"(void F() { GameObject::Find("Gate")->SetActive(false); })", ""},
      {R"(void F() { GameObject::Find("Gaet")->SetActive(false); })", "object \"Gaet\""},
      {R"(void F() { GameObject::Find("Nowhere"); })", ""},
      // A listed name that the game comes to hold must leave the list.
      {R"(void F(Ref<GameObject> o) { o->SetName("Nowhere"); GameObject::Find("Nowhere"); })",
       "\"Nowhere\" is listed as left empty"},
      // An instance takes its own name; the prefab's children come with it.
      {R"(void F() { GameObject::Find("Crate/Holder"); })", ""},
      {R"(void F() { GameObject::Find("Item/Holder"); })", ""},
      {R"(void F(Ref<Transform> t) { t->Find("Holder/Trigger"); })", "object \"Holder/Trigger\""},
      // A clone renamed after its prefab has no "(Clone)" in its name.
      {R"c(void F(Ref<GameObject> o) { if (o->name() == "Item(Clone)") Destroy(o);
})c",
       "object \"Item(Clone)\""},
      {R"(void F(Ref<GameObject> o) { if ("Gate" != o->name()) return; })", ""},
      {R"(void F(Ref<GameObject> o) { o->SetName("Made"); if (o->name() == "Made") Destroy(o); })", ""},
      // Keys: read only, written, written through a helper, a local alias and a prefix.
      {R"(constexpr std::string_view NotifyFlag = "NotifyFlag";
void F() { if (store->GetInt(std::string(NotifyFlag)) == 1) Notify(); })",
       "the key \"NotifyFlag\" is read, and no code or data writes it"},
      {R"(void F() { store->SetInt("Done", 1); if (store->GetInt("Done")) return; })", ""},
      {R"(void Mark(Ref<ProgressStore> store, std::string_view key) { const std::string name(key); store->SetInt(name, 1); }
void F() { Mark(store, names::Lit); PlayerPrefs::GetInt(names::Lit); }
namespace names { inline constexpr std::string_view Lit = "Lit"; })",
       ""},
      {R"(void F(std::string scene) { store->SetInt("Seen" + scene, 1); store->GetInt("SeenYard"); })", ""},
  };
  for (const Case& c : cases) {
    // Two cases mention "Nowhere". In the first, the find reaches nothing and the list excuses it.
    // In the second, SetName makes the object exist, the excuse is never used, and the entry
    // itself is reported.
    const Report report = check(c.code, std::string_view(c.code).find("Nowhere") != std::string_view::npos);
    if (*c.problem == 0) {
      EXPECT_TRUE(report.problems.empty()) << c.code << "\nfound:" << Listed(report);
      // The substring search below cannot serve these cases: an empty text is found in any
      // message, and with no messages the case would fail.
      continue;
    }
    bool found = false;
    for (const auto& problem : report.problems)
      found = found || problem.what.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.code << "\nfound:" << Listed(report);
  }
}

// Object paths that data gives: a reference, an event's target, a `set:` path.
TEST(NameReach, FindsObjectPathsOfTheDataThatNameNothing) {
  struct Case {
    const char* scene;
    const char* problem;  ///< empty when every path names an object
  };
  // A scene's reference must begin at one of its root objects and go down one child per step:
  // Crate/Holder starts at the root Crate and finds Holder, whereas Nowhere/Pause has no root to
  // start from. A set: path leaves out the instance's own name, so Holder is looked up directly
  // below the prefab's root and Handle is not found there.
  const Case cases[] = {
      {R"(objects:
  - {name: Panel}
  - {name: Pause, components: [{TimeScalePanelMenu: {pausePanel: Panel}}]})",
       ""},
      {R"(objects:
  - {name: Pause, components: [{TimeScalePanelMenu: {pausePanel: Pannel}}]})",
       "TimeScalePanelMenu.pausePanel \"Pannel\" names no object"},
      {R"(objects:
  - {name: Crate, prefab: prefabs/item.yaml}
  - {name: Pause, components: [{TimeScalePanelMenu: {pausePanel: Crate/Holder}}]})",
       ""},
      {R"(objects:
  - name: Button
    components: [{Button: {onClick: [{target: Nowhere/Pause, call: TimeScalePanelMenu.Pause}]}}])",
       "the target of Button.onClick \"Nowhere/Pause\" names no object"},
      {R"(objects:
  - {name: Crate, prefab: prefabs/item.yaml, set: {Holder: {Transform: {position: [0, 1, 0]}}}})",
       ""},
      {R"(objects:
  - {name: Crate, prefab: prefabs/item.yaml, set: {Handle: {Transform: {position: [0, 1, 0]}}}})",
       "the set: path \"Handle\" names no object of prefabs/item.yaml"},
  };
  for (const Case& c : cases) {
    // Left empty, and no source is added, so each finding can come only from the scene and the
    // prefab.
    Constants constants;
    name_reach::ObjectsAndKeys objects(constants);
    objects.AddData(
        "data/prefabs/item.yaml",
        engine::ParseDataText("objects: [{name: Item, children: [{name: Holder}]}]", "prefabs/item.yaml"));
    objects.AddData("data/scenes/Yard.yaml", engine::ParseDataText(c.scene, "scenes/Yard.yaml"));
    Report report;
    // No names are excused here. The list would make no difference to these paths, which are
    // reported while the data is read, without consulting it.
    objects.Check({}, report);
    if (*c.problem == 0) {
      EXPECT_TRUE(report.problems.empty()) << c.scene << "\nfound:" << Listed(report);
      continue;
    }
    bool found = false;
    for (const auto& problem : report.problems)
      found = found || problem.what.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.scene << "\nfound:" << Listed(report);
  }
}

}  // namespace
