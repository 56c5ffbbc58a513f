// The small services: the browser, analytics, text assets, the cursor, the date and synced files.

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "engine/core/static_properties.h"
#include "engine/script.h"
#include "engine/services/analytics.h"
#include "engine/services/cursor.h"
#include "engine/services/date_time.h"
#include "engine/services/synced_files.h"
#include "engine/services/text_asset.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

TEST(Services, TheGameRunsOnTheDesktopPlatform) {
  // Pins the number as well as the name, so that renumbering the enumeration fails here.
  EXPECT_EQ(int(Application::platform()), 13);
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST(Services, OpenUrlTakesWebAndMailAddressesOnlyAndWithoutADisplayOnlyLogsThem) {
  TestWorld world;
  Application::OpenURL("https://example.org/windlass?from=menu");
  EXPECT_TRUE(world.Logged("OpenURL: https://example.org/windlass?from=menu"));
  EXPECT_TRUE(world.errors().empty());
  // An option, a local file, a script scheme and an address without a scheme. Each is turned down
  // with one logged error, not an exception.
  for (const char* refused : {"--help", "file:///etc/passwd", "javascript:alert(1)", "example.org"}) {
    // Clearing the log inside the loop makes the count of one belong to the present address alone.
    world.ClearLog();
    Application::OpenURL(refused);
    EXPECT_EQ(world.errors().size(), 1u) << refused;
  }
}

TEST(Services, AnAnalyticsEventIsALineOfTheLocalLog) {
  TestWorld world;
  // Integers and floats may be mixed in one event, and the log line below shows them in the order
  // given, with 12.5 unrounded.
  EXPECT_EQ(Analytics::CustomEvent("solvedBridge", {{"attempts", 3}, {"seconds", 12.5f}}),
            AnalyticsResult::Ok);
  EXPECT_TRUE(world.Logged("Analytics: solvedBridge {attempts: 3, seconds: 12.5}"));
  // An event without a name is rejected through the return value.
  EXPECT_EQ(Analytics::CustomEvent(""), AnalyticsResult::InvalidData);
}

TEST(Services, ATextAssetHoldsItsFileAsTextAndAsBytes) {
  TestWorld world({{"notes/readme.txt", "\xEF\xBB\xBFline one\nline two\n"}, {"notes/blob.bytes", "raw"}});
  // Assets are asked for by path without the file extension, and the last part of that path
  // becomes the name.
  Ref<TextAsset> readme = Resources::Load<TextAsset>("notes/readme");
  ASSERT_TRUE(readme);
  EXPECT_EQ(readme->text(), "line one\nline two\n");
  EXPECT_EQ(readme->bytes().size(), 21u) << "the bytes are the file's, mark and all";
  EXPECT_EQ(readme->name(), "readme");
  EXPECT_TRUE(Resources::Load<TextAsset>("notes/blob"));
  // A path that matches no file gives an empty reference instead of an exception.
  EXPECT_FALSE(Resources::Load<TextAsset>("notes/none"));
}

// The inner scope ends the first world, so the second one shows whether the lock was carried over.
TEST(Services, TheCursorLockBelongsToOneWorld) {
  {
    TestWorld world;
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    world.Frames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    // Cursor and Screen read the same state, so a change through one shows in the other.
    EXPECT_FALSE(Screen::showCursor()) << "one setting, two names";
    // The property found by its name must agree with the typed getter; it holds the enumeration as
    // an integer.
    EXPECT_EQ(FindStaticProperty("Cursor.lockState")->get().AsInt(), int(CursorLockMode::Locked));
    // Visibility is put back by hand; what the next world is checked for is the lock alone.
    Cursor::SetVisible(true);
  }
  TestWorld next;
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST(Services, DatesCountTicksFromTheYearOne) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
  };
  // A tick is 100 nanoseconds, so a millisecond has 10,000. The leap day lies 31 + 28 = 59 days
  // after the first of January, and 12:30:15.250 is 45,015,250 milliseconds into the day. The last
  // case is the start of the final millisecond, 9,999 ticks before the greatest value.
  for (const Case& c : {Case{1, 1, 1, 0, 0, 0, 0, 0}, Case{1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000},
                        Case{2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000},
                        Case{2000, 2, 29, 12, 30, 15, 250,
                             630'822'816'000'000'000 + 59 * DateTime::kTicksPerDay + (45'015'250LL * 10'000)},
                        Case{9999, 12, 31, 23, 59, 59, 999, DateTime::kMaxTicks - 9'999}}) {
    const DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(date.Ticks(), c.ticks) << c.year << "-" << c.month << "-" << c.day;
    // The way back is checked from the expected ticks, not from the date just built, so an error
    // in one direction cannot hide one in the other.
    const DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Hour(), c.hour);
    EXPECT_EQ(back.Minute(), c.minute);
    EXPECT_EQ(back.Second(), c.second);
    EXPECT_EQ(back.Millisecond(), c.millisecond);
  }
  // Both ends of the range are closed: one tick below zero or above the maximum throws, and so
  // does a day its month lacks, since 2023 is no leap year.
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  // Equality compares the ticks alone.
  EXPECT_EQ(DateTime(5, DateTimeKind::Local), DateTime(5, DateTimeKind::Utc)) << "the kind is not the value";
}

TEST(Services, NowIsTheLocalDate) {
  const DateTime now = DateTime::Now();
  const std::time_t clock = std::time(nullptr);
  std::tm local{};
  localtime_r(&clock, &local);
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  // The C library counts months from 0 and years from 1900, hence the corrections.
  EXPECT_EQ(now.Month(), local.tm_mon + 1);
  EXPECT_EQ(now.Year(), local.tm_year + 1900);
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(Services, AppendedFilesGrowAndFailuresSayWhy) {
  TestWorld world;
  const std::filesystem::path file = world.data() / "notes.txt";
  std::string error;
  // The first call has to create the file, and the second must add to it without replacing the
  // first line.
  ASSERT_TRUE(AppendFileSynced(file, "first|entry\n", &error)) << error;
  ASSERT_TRUE(AppendFileSynced(file, "second|entry\n", &error)) << error;
  // Reading starts after both calls have returned, so it sees what they left on disk.
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "first|entry\nsecond|entry\n");
  // Missing folders are not created. The call returns false and puts the path into the message,
  // which the next check looks for.
  EXPECT_FALSE(AppendFileSynced(world.data() / "no/such/folder/x.txt", "x", &error));
  EXPECT_NE(error.find("no/such/folder/x.txt"), std::string::npos) << error;
}

}  // namespace
