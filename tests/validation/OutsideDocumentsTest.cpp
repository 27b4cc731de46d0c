// Documents from outside (the remote configuration) or left on disk (pending reminders, record
// documents) are read with a nesting limit, and a file written through a temporary name leaves
// none behind when the write fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/PersistentDataStorage.h"
#include "core/RemoteValueConfig.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "platform/prefs/SaveTransfer.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/remote/RemoteConfigClient.h"
#include "platform/resources/JsonDepth.h"

namespace {

namespace fs = std::filesystem;

// {"a": [[[...]]]} nested `depth` levels in all.
std::string Nested(int depth) {
  // The object is one level and the brackets supply the other depth - 1, so Nested(3) gives
  // {"stepRate":[[]]}. It needs a depth of at least 2: at 1 nothing follows the colon and the text
  // is no longer JSON.
  return "{\"stepRate\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(OutsideDocumentsTest, JsonDepthCountsOnlyBracketsOutsideTexts) {
  // The outer object, the array and the inner object make 3; the six brackets inside the text add
  // nothing.
  EXPECT_EQ(JsonDepth::Of(R"({"a":[1,{"b":"[[[{{{"}]})"), 3);
  // The escaped quote does not close the text, so the brackets after it are still inside it.
  // Taking it for the end would give 4.
  EXPECT_EQ(JsonDepth::Of(R"({"a":"\"[[["})"), 1);
  EXPECT_EQ(JsonDepth::Of("[]"), 1);
  EXPECT_EQ(JsonDepth::Of(""), 0);
}

TEST(OutsideDocumentsTest, EveryReaderRefusesADocumentNestedPastTheLimit) {
  const std::string deep = Nested(100000);
  // This one sits exactly on the limit, so accepting it below shows that the limit itself is still
  // allowed.
  const std::string shallow = Nested(JsonDepth::Limit);
  std::map<std::string, std::string> values;
  EXPECT_FALSE(RemoteConfigClient::ParseDocument(deep, values));
  EXPECT_TRUE(RemoteConfigClient::ParseDocument(shallow, values));
  // Each reader refuses in its own way: ParseDocument returns false, while FromJson and
  // ReadDocument throw.
  EXPECT_THROW(RemoteValueConfig::FromJson(deep), std::invalid_argument);
  EXPECT_THROW(PersistentDataStorage::ReadDocument(deep), std::exception);
  EXPECT_NO_THROW(PersistentDataStorage::ReadDocument(shallow));
}

class SchedulerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("oxygrove-reminders-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left files here.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(SchedulerFolder, AFailedWriteLeavesNoTemporaryAndAPendingFileNestedTooDeeplyIsIgnored) {
  const fs::path file = folder / "notifications.json";
  // A folder where the file belongs: the temporary is written, the rename over it fails.
  fs::create_directories(file / "in-the-way");
  {
    // The inner block destroys this scheduler before its path is cleared and a second one reads
    // from it.
    NotificationScheduler scheduler(file.string(), std::make_unique<RecordingNotificationSink>());
    PendingNotification reminder;
    reminder.id = 7;
    // The failed rename has to stay inside this call, because an exception escaping from it would
    // fail the test.
    scheduler.Schedule(reminder);
  }
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

  // The folder must go first, or the stream below could not open a file under the same name.
  fs::remove_all(file);
  // The unnamed stream is closed at the end of this statement, so the whole text is on disk before
  // the next scheduler reads it.
  std::ofstream(file) << std::string(100000, '[') << std::string(100000, ']');
  NotificationScheduler reread(file.string(), std::make_unique<RecordingNotificationSink>());
  EXPECT_TRUE(reread.Pending().empty());
}

TEST(OutsideDocumentsTest, AnExportThatCannotBeWrittenLeavesNothingBehind) {
  PrefsTestFolder folder;
  auto store = SqlitePreferences::Open(folder.Path());
  store->SetInt("coins", 10);
  store->Flush();
  // The path has to be read here, because the next statement moves the store away and leaves the
  // pointer null.
  StoreBackups::SetInstance(std::make_unique<StoreBackups>(store->FilePath()));
  Preferences::SetInstance(std::move(store));
  const fs::path root(folder.Path());
  fs::create_directories(root / "a-folder" / "in-the-way");  // the rename over it fails
  std::ofstream(root / "a-file") << "x";                     // no folder can be made in it
  for (const fs::path& target : {root / "a-folder", root / "a-file" / "save.txt"}) {
    // Counting the entries directly under root catches a leftover under any name, not just the
    // .part name checked below.
    const auto before = std::distance(fs::directory_iterator(root), fs::directory_iterator());
    const auto result = SaveTransfer::ExportToFile(target.string());
    EXPECT_FALSE(result.ok) << target;
    EXPECT_NE(result.message.find("could not be written to"), std::string::npos) << result.message;
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), before) << target;
    EXPECT_FALSE(fs::exists(target.string() + ".part")) << target;
  }
  // The same store exports to a good path, so the failures above come from the targets and not
  // from the data.
  EXPECT_TRUE(SaveTransfer::ExportToFile((root / "save.txt").string()).ok) << "a writable place takes it";
  // The instances are global and would otherwise carry over into later tests. They are dropped
  // while the folder still exists, as locals are destroyed only after this.
  Preferences::SetInstance(nullptr);
  StoreBackups::SetInstance(nullptr);
}

}  // namespace
