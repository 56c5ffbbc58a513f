// The progress store's speed on a save of 1,000 keys, against bare file work of the same size.

#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "engine/platform/files.h"
#include "engine/script.h"
#include "save/api/save_store.h"
#include "save/format/save_writer.h"
#include "state/progress_store.h"

namespace {

void Run(bench::Report& report) {
  World world(WorldOptions{});
  Ref<state::ProgressStore> store = GameObject::Create("StoreObject")->AddComponent<state::ProgressStore>();
  constexpr int kKeys = 1000;
  {
    // The braces end the writer before the first read below. WriteEntry takes the value first and
    // the tag second, so tag SceneName7 holds 7.
    save::SaveWriter writer(save::SaveSettings(state::ProgressStore::kSaveId));
    for (int i = 0; i < kKeys; ++i) writer.WriteEntry(i, "SceneName" + std::to_string(i));
    writer.Save();
  }
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("SceneName" + std::to_string(i));
  const auto file = Home::PersistentDataPath() / std::string(state::ProgressStore::kSaveId);
  // Collects what the timed reads return, and the test at the end uses it, so the compiler cannot
  // drop the reads as unused.
  long long sink = 0;

  const double bareRead = bench::SecondsPerCall(2000, [&] { sink += int(ReadFile(file)->size()); });
  // Walks the keys in turn, so the figure averages over entries throughout the save and not one
  // lucky position.
  size_t k = 0;
  const double getInt = bench::SecondsPerCall(2000, [&] { sink += store->GetInt(keys[k++ % keys.size()]); });
  report.Ratio("GetInt over 1,000 keys / a bare open and read of the save", getInt, bareRead, 8);
  report.Figure("GetInt", getInt * 1e6, "us");

  const std::string bytes = *ReadFile(file);
  const auto bare = Home::PersistentDataPath() / "bare.sav";
  const double bareWrite = bench::SecondsPerCall(100, [&] { WriteFileAtomically(bare, bytes, nullptr); });
  // Starting at 1000, the first call gives key 0, which held 0, the value 1000, and the next gives
  // key 1 the value 1001. The value always differs from the one held, so no call takes the
  // unchanged path timed below.
  int value = kKeys;
  const double setInt = bench::SecondsPerCall(100, [&] {
    store->SetInt(keys[size_t(value) % keys.size()], value);
    ++value;
  });
  report.Ratio("a changing SetInt / a bare write, sync, rename and folder sync", setInt, bareWrite, 1.5);
  report.Figure("SetInt", setInt * 1e6, "us");
  // The loop above reached keys[5] with 1005, so the first call here still writes; the later ones
  // find 5 already held.
  const double held = bench::SecondsPerCall(2000, [&] { store->SetInt(keys[5], 5); });
  report.Figure("SetInt of the value already held (no write)", held * 1e6, "us");
  if (sink == 42) std::printf(" ");
}

const bench::Registration registration("save", &Run);

}  // namespace
