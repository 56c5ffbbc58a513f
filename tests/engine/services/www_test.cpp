// Web requests against a server on loopback that the test starts, polled by the real frame loop.

#include "engine/services/www.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

/// A stand-in for a sound: a file of text, which the loader refuses when it says "damaged".
class ToneClip : public Object {
 public:
  std::string tone;
};

// Registration happens while static objects are built, before a test runs. From then on files
// ending in .tone load through this function, which ignores its second argument.
const AssetLoaderRegistration toneLoader(typeid(ToneClip), {".tone"},
                                         [](const std::filesystem::path& file, std::string_view) {
                                           std::ifstream in(file);
                                           auto clip = std::make_unique<ToneClip>();
                                           // Reading by line drops the line break, so a file
                                           // holding "C261" and a newline yields just "C261".
                                           std::getline(in, clip->tone);
                                           if (clip->tone == "damaged")
                                             throw std::runtime_error("not a tone");
                                           return std::unique_ptr<Object>(std::move(clip));
                                         });

/// Fetches its address when it starts and keeps what came back.
class Fetcher : public MonoBehaviour {
 public:
  // The results are copied here because the request is a local of the coroutine and is gone once
  // that ends.
  std::string url, text, error;
  bool finished = false;
  void Start() { StartCoroutine(Fetch(url)); }
  // The address is taken by value so that the coroutine keeps its own copy; a reference could
  // dangle while it is suspended.
  Coroutine Fetch(std::string address) {
    WWW www(address);
    // Suspends here until the request is done, while the frame loop carries on.
    co_await www;
    text = www.text();
    error = www.error();
    // Set last, so whoever polls this flag finds text and error already filled in.
    finished = true;
  }
};

}  // namespace

COMPONENT(Fetcher, FIELDS(url, text, error, finished));

namespace {

using test_support::TestWorld;

class WebServer {
 public:
  WebServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      // The three leading bytes are the UTF-8 byte-order mark, which the reading side is expected
      // to drop.
      res.set_content("\xEF\xBB\xBFhi there", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing here", "text/plain");
    });
    server_.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/sound.tone", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("A440\n", "application/octet-stream");
    });
    // Holds its answer back until the server is being torn down, or for 10 seconds at most, so a
    // request with a shorter limit must run out first.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
      res.set_content("late", "text/plain");
    });
    // Writes each part back as name|file name|type|content, which lets a test check what really
    // went over the wire.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string echo = "type " + req.get_header_value("Content-Type") + "\n";
      for (const auto& [name, part] : req.files)
        echo += name + "|" + part.filename + "|" + part.content_type + "|" + part.content + "\n";
      res.set_content(echo, "text/plain");
    });
    // The system picks a free port. Binding happens before the thread starts, so the port number
    // is known by the time the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server is running, so a test can send its first request
    // at once.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The order matters: the flag is set and the waiters are woken first, then the server stops,
  // then the thread is joined. Without the wake-up, a held /slow request could delay the join for
  // up to 10 seconds.
  ~WebServer() {
    {
      // Setting the flag under the lock keeps the wake-up from slipping between a waiter's check
      // and its sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  // The path must start with a slash, since it is appended straight after the port.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
};

/// Runs frames until the request is done; the server answers on its own thread meanwhile.
bool Finish(TestWorld& world, const WWW& www) {
  // At least 2 milliseconds a round and 5000 rounds give a request 10 seconds or more. One that
  // hangs then makes this return false instead of blocking the run.
  for (int i = 0; i < 5000 && !www.isDone(); ++i) {
    world.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return www.isDone();
}

class Web : public ::testing::Test {
 protected:
  // Declared before the world, so it is destroyed after it and still answers while the world shuts
  // down.
  WebServer server;
  TestWorld world;
};

TEST_F(Web, ACoroutineWaitsForAnAnswerWithoutHoldingUpTheFrame) {
  world.Write("scenes/fetch.yaml", "objects:\n  - name: F\n    components: [{Fetcher: {url: \"" +
                                       server.Url("/hello") + "\"}}]\n");
  ASSERT_TRUE(world.Load("fetch"));
  auto fetcher = world.Find("F")->GetComponent<Fetcher>();
  int frames = 0;
  // The same cap as in Finish, written out because the request is inside the component and only
  // its flag can be polled.
  while (!fetcher->finished && frames < 5000) {
    world.Frames(1);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(fetcher->finished);
  EXPECT_EQ(fetcher->text, "hi there") << "the byte-order mark is dropped";
  EXPECT_EQ(fetcher->error, "");
  EXPECT_GT(frames, 0) << "frames ran while the answer was on its way";
}

TEST_F(Web, AFormPostsItsFieldsAndFilesAsMultipartDataAndIsNeverLogged) {
  WWWForm form;
  form.AddField("user", "ada");
  form.AddField("password", "hunter2-secret");
  // A number is sent as its decimal text.
  form.AddField("count", 3);
  // The name carries quotes and a line break that would end the header line if sent as they are.
  // They must arrive as %22, %0D and %0A inside the one name.
  form.AddField("say \"hi\"\r\nX-Injected: 1", "quoted");
  // The first eight bytes are the PNG signature. No type or file name is given, so the content has
  // to decide: this part arrives as picture.png with an image type, the other as blob.dat.
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2};
  const std::vector<std::uint8_t> blob = {'r', 'a', 'w'};
  form.AddBinaryData("picture", png);
  form.AddBinaryData("blob", blob);
  EXPECT_EQ(form.boundary().size(), 40u);
  EXPECT_TRUE(
      std::all_of(form.boundary().begin(), form.boundary().end(), [](char c) { return std::isalnum(c); }));

  WWW www(server.Url("/echo"), form);
  ASSERT_TRUE(Finish(world, www));
  EXPECT_EQ(www.error(), "");
  const std::string echo = www.text();
  EXPECT_NE(echo.find("type multipart/form-data; boundary=\"" + form.boundary() + "\""), std::string::npos)
      << echo;
  // Plain fields have no file name, which leaves nothing between the first two bars. The picture's
  // line stops before its content, which is binary.
  for (const char* line : {"user||text/plain; charset=\"utf-8\"|ada\n",
                           "password||text/plain; charset=\"utf-8\"|hunter2-secret\n",
                           "count||text/plain; charset=\"utf-8\"|3\n", "picture|picture.png|image/png|",
                           "blob|blob.dat|application/octet-stream|raw\n"})
    EXPECT_NE(echo.find(line), std::string::npos) << line << " in\n" << echo;
  // A field name cannot break out of its header.
  EXPECT_NE(echo.find("say %22hi%22%0D%0AX-Injected: 1||"), std::string::npos) << echo;
  // Searches the whole log for the value of the password field, so no line may carry the form's
  // content.
  for (const std::string& line : world.log()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST_F(Web, FailuresAreReportedInTheRequestNotThrown) {
  struct Case {
    std::string url, error;
  };
  std::string refused;  // a port that nobody listens on any more
  {
    // The server lives just long enough to be given a port. Once the block ends, nothing listens
    // there and a connection is refused.
    WebServer gone;
    refused = gone.Url("/hello");
  }
  // An empty expected error means that some message must be there but its wording is left open.
  // Only the 404 has a fixed text.
  for (const Case& c :
       {Case{server.Url("/missing"), "404 Not Found"}, Case{refused, ""}, Case{server.Url("/elsewhere"), ""},
        Case{"ftp://127.0.0.1/x", ""}, Case{"nonsense", ""}}) {
    // Even an unknown scheme or a text that is no address gets past the constructor; the failure
    // shows in error() once the request is done.
    WWW www(c.url);
    ASSERT_TRUE(Finish(world, www)) << c.url;
    EXPECT_FALSE(www.error().empty()) << c.url;
    if (!c.error.empty()) {
      EXPECT_EQ(www.error(), c.error);
    }
  }
  WWW missing(server.Url("/missing"));
  ASSERT_TRUE(Finish(world, missing));
  EXPECT_EQ(missing.text(), "nothing here") << "an error keeps the body";
  // The status line is kept among the headers under the key "status".
  EXPECT_EQ(missing.responseHeaders().at("status"), "HTTP/1.1 404 Not Found");
  WWW redirected(server.Url("/elsewhere"));
  ASSERT_TRUE(Finish(world, redirected));
  EXPECT_EQ(redirected.text(), "") << "a redirect may not lead to a local file";
  // A WWW made without an address has no request behind it, so asking for its state throws.
  EXPECT_THROW(WWW().isDone(), NullReferenceException);
}

TEST_F(Web, ARequestEndsAtItsTimeLimit) {
  EXPECT_FLOAT_EQ(WWW::timeLimit(), 30);
  // Far below the 10 seconds for which /slow holds its answer, so the limit is what ends the
  // request.
  WWW::SetTimeLimit(0.3f);
  WWW www(server.Url("/slow"));
  ASSERT_TRUE(Finish(world, www));
  EXPECT_NE(www.error().find("timed out"), std::string::npos) << www.error();
  // Zero is refused and does not stand for "no limit".
  EXPECT_THROW(WWW::SetTimeLimit(0), ArgumentException);
}

TEST_F(Web, AFileAddressIsReadAtOnce) {
  const std::filesystem::path file = world.data() / "a note.txt";
  // The temporary stream closes at the end of the statement, so the words are in the file before
  // it is read.
  std::ofstream(file) << "local words";
  // The file name has a space, written as %20 in the address, so the path must be decoded before
  // the file is opened.
  WWW www("file://" + (world.data() / "a%20note.txt").string());
  EXPECT_TRUE(www.isDone()) << "no frame has run";
  EXPECT_EQ(www.text(), "local words");
  EXPECT_EQ(www.error(), "");
  EXPECT_FLOAT_EQ(www.progress(), 1);
  // A file that does not exist is also finished at once, with the reason in error().
  WWW missing("file://" + (world.data() / "none.txt").string());
  EXPECT_TRUE(missing.isDone());
  EXPECT_FALSE(missing.error().empty());
  // Here "server" stands where a host name goes. Such an address is turned down and not read as a
  // local path.
  WWW elsewhere("file://server/share/x.txt");
  EXPECT_TRUE(elsewhere.isDone());
  EXPECT_FALSE(elsewhere.error().empty());
}

TEST_F(Web, TheAnswerBecomesAnAssetThroughTheLoaderOfItsFileType) {
  world.Write("tones/ok.tone", "C261\n");
  world.Write("tones/bad.tone", "damaged\n");
  WWW local("file://" + (world.data() / "tones/ok.tone").string());
  Ref<ToneClip> clip = local.GetAudioClip<ToneClip>();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->tone, "C261");
  // A second call hands back the same object, so the loader does not run twice.
  EXPECT_EQ(local.GetAudioClip<ToneClip>(), clip) << "made once";

  // The server calls its answer a plain byte stream, so the ending .tone in the address is what
  // leads to the loader.
  WWW remote(server.Url("/sound.tone"));
  ASSERT_TRUE(Finish(world, remote));
  ASSERT_TRUE(remote.GetAudioClip<ToneClip>());
  EXPECT_EQ(remote.GetAudioClip<ToneClip>()->tone, "A440");

  // The log is emptied first so that the single error counted below must come from the damaged
  // file.
  world.ClearLog();
  WWW bad("file://" + (world.data() / "tones/bad.tone").string());
  // The loader throws on this content. The caller sees an empty reference, and the log gets one
  // error that names the file.
  EXPECT_FALSE(bad.GetAudioClip<ToneClip>());
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("bad.tone"), std::string::npos) << world.errors()[0];
}

TEST_F(Web, ASoundFileBecomesAnAudioClip) {
  // A tenth of a second of 8 kHz mono, 16 bits a sample: a plain WAV file.
  const std::uint32_t samples = 800, rate = 8000;
  std::string wav = "RIFF";
  // Writes the low byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += char(value >> (8 * i) & 0xFF);
  };
  // The size of all that follows this field: 36 bytes of remaining header and 800 * 2 of sound,
  // 1636 in total.
  put(36 + samples * 2, 4);
  wav += "WAVEfmt ";
  // In order: length of the format block, 1 for uncompressed samples, one channel, samples a
  // second, bytes a second (16000), bytes a sample and bits a sample.
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  wav += "data";
  put(samples * 2, 4);
  // Alternates between -16384 and 16384, which 0xC000 and 0x4000 mean as signed 16-bit numbers.
  for (std::uint32_t i = 0; i < samples; ++i) put(i % 2 ? 0x4000 : 0xC000, 2);
  world.Write("sound/beep.wav", wav);

  WWW www("file://" + (world.data() / "sound/beep.wav").string());
  Ref<AudioClip> clip = www.GetAudioClip();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), int(samples));
  EXPECT_EQ(clip->frequency(), int(rate));
  // 800 samples at 8000 a second last a tenth of a second.
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
}

}  // namespace

namespace {

/// A certificate of its own making for 127.0.0.1, which no authority vouches for.
void WriteSelfSignedCertificate(const std::string& certFile, const std::string& keyFile) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from now for an hour, so a refusal cannot be blamed on the dates.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  // The name equals the host in the address the test asks for. The first -1 lets the library
  // measure the text, the second appends the entry.
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // An issuer equal to the subject makes the certificate self-signed.
  X509_set_issuer_name(cert, name);
  // Signing comes after the fields are set, because the signature covers them.
  X509_sign(cert, key, EVP_sha256());
  FILE* out = fopen(certFile.c_str(), "w");
  PEM_write_X509(out, cert);
  fclose(out);
  out = fopen(keyFile.c_str(), "w");
  // No cipher is given, so the key is stored unencrypted and the server can load it without a
  // passphrase.
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  fclose(out);
  // The name belongs to the certificate and is released with it, so it is not freed separately.
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(SecureWeb, AServerWhoseCertificateNobodyVouchesForIsRefused) {
  TestWorld world;
  const std::string cert = (world.data() / "cert.pem").string(), key = (world.data() / "key.pem").string();
  // Both files must exist before the server is built, as its constructor loads them.
  WriteSelfSignedCertificate(cert, key);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("s3cret", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  WWW www("https://127.0.0.1:" + std::to_string(port) + "/secret");
  // The outcome is kept and checked only after the thread is joined. A failed ASSERT returns from
  // the test at once, and destroying a thread that is still joinable ends the whole program.
  const bool done = Finish(world, www);
  server.stop();
  thread.join();
  ASSERT_TRUE(done);
  EXPECT_NE(www.error().find("certificate"), std::string::npos) << www.error();
  // The connection is given up before the page is fetched, so none of its content reaches the
  // caller.
  EXPECT_EQ(www.text(), "");
}

}  // namespace
