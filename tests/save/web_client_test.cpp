// The web storage client against a server on loopback that the test starts and that speaks the
// client's protocol: multipart form posts answered with the data, a list, or a two-character code.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "save/api/save_global_settings.h"
#include "save/api/save_store.h"
#include "save/format/cipher.h"
#include "save/toolkit/save_web_client.h"
#include "save_fixture.h"
#include "storage_server.h"
#include "support/test_world.h"

namespace {

/// Runs one request of its client when told to, and notes when it has ended.
class WebRunner : public engine::MonoBehaviour {
 public:
  bool finished = false;
  void Run(engine::Coroutine request) {
    finished = false;
    StartCoroutine(Wait(std::move(request)));
  }
  engine::Coroutine Wait(engine::Coroutine request) {
    co_await std::move(request);
    finished = true;
  }
};

}  // namespace

COMPONENT(WebRunner, FIELDS(finished));

namespace save_test {
namespace {

using namespace save;
using test_support::TestWorld;

class WebClientTest : public ::testing::Test {
 protected:
  StorageServer server;  // outlives the world, whose web requests may hold a connection open
  TestWorld world;
  engine::Ref<WebRunner> runner = engine::GameObject::Create("Web")->AddComponent<WebRunner>();

  /// Runs the request to its end through the frame loop.
  void Run(engine::Coroutine request) {
    runner->Run(std::move(request));
    for (int frame = 0; frame < 600 && !runner->finished; ++frame) {
      world.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(runner->finished);
  }
};

TEST_F(WebClientTest, ATypedUploadComesBackAsTheValue) {
  SaveWebClient client(server.Address() + "?tag=lamp&webfilename=progress.sav");
  Run(client.Upload(42));
  EXPECT_FALSE(client.isError) << client.errorMessage;
  std::map<std::string, std::string> form = server.LastForm();
  EXPECT_EQ(form["filename"], "progress.sav");
  EXPECT_EQ(form["tag"], "lamp");
  EXPECT_EQ(form["action"], "upload");
  EXPECT_EQ(form["password"].size(), 32u);
  EXPECT_EQ(form["password"].find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(form.count("type"), 0u);

  Run(client.Download());
  EXPECT_FALSE(client.isError);
  EXPECT_TRUE(client.isDone);
  EXPECT_EQ(server.LastForm()["type"], "tag");
  EXPECT_EQ(client.Load<int>("lamp"), 42);

  Run(client.RequestList());
  EXPECT_EQ(client.ResponseLines(), (std::vector<std::string>{"progress.sav"}));
}

TEST_F(WebClientTest, RepliesAndTransportErrorsAreReportedNotThrown) {
  SaveWebClient nothing(server.Address() + "?webfilename=none.sav");
  Run(nothing.Download());
  EXPECT_TRUE(nothing.isError);
  EXPECT_EQ(nothing.errorCode, SaveWebClient::ReplyCode5);
  EXPECT_EQ(server.LastForm()["type"], "file");

  SaveWebClient stranger(server.Address() + "?webusername=nobody");
  Run(stranger.Download());
  EXPECT_EQ(stranger.errorCode, SaveWebClient::ReplyCode1);

  SaveWebClient missing("http://127.0.0.1:1/nowhere");
  Run(missing.Download());
  EXPECT_TRUE(missing.isError);
  EXPECT_EQ(missing.errorCode, SaveWebClient::NetworkErrorCode);
}

TEST_F(WebClientTest, OnlyASuccessfulDownloadReachesTheLocalSave) {
  SaveStore::Save(7, "local.sav?tag=old");
  const Bytes before = SaveStore::LoadRaw("local.sav");

  SaveWebClient failed(server.Address() + "?webfilename=absent.sav");
  Run(failed.Download());
  ASSERT_TRUE(failed.isError);
  failed.SaveToLocal("local.sav");
  failed.AppendToLocal("local.sav");
  EXPECT_EQ(SaveStore::LoadRaw("local.sav"), before);
  EXPECT_FALSE(world.errors().empty());

  SaveWebClient client(server.Address() + "?webfilename=shared.sav");
  Run(client.UploadFile("local.sav"));
  Run(client.Download());
  ASSERT_FALSE(client.isError);
  SaveStore::Save(8, "copy.sav?tag=new");
  client.SaveToLocal("copy.sav");
  EXPECT_EQ(SaveStore::LoadRaw("copy.sav"), before);  // replaced, not joined
  client.AppendToLocal("copy.sav");
  EXPECT_EQ(SaveStore::GetTags("copy.sav"), (std::vector<std::string>{"old", "old"}));
}

}  // namespace
}  // namespace save_test
