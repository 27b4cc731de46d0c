/*
 * Builds a small asset folder on disk and checks what AssetCheck::Problems says about it. The
 * fixture writes three assets and a list naming them; the tests then damage the folder or the list
 * and look for the expected words in the returned text, where an empty string means that nothing
 * is wrong. The last test runs the same check on the assets folder beside the built binary.
 */
#include "platform/resources/AssetCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/prefs/PrefsTestFolder.h"

namespace {

namespace fs = std::filesystem;

class AssetCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"data/Levels.json", "art/app/icon.svg", "fonts/Main.ttf"}) Write(file, "x");
    // One CRLF ending and one blank line are mixed in, so the whole folder passes only if the
    // reader drops the carriage return and skips empty lines.
    Write(AssetCheck::ListFileName, "data/Levels.json\nart/app/icon.svg\r\n\nfonts/Main.ttf\n");
  }
  void Write(const std::string& relative, const std::string& text) {
    const fs::path file = fs::path(folder.Path()) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Problems() const { return AssetCheck::Problems(folder.Path()); }

  PrefsTestFolder folder;
};

TEST_F(AssetCheckTest, AWholeFolderHasNoProblems) { EXPECT_EQ(Problems(), ""); }

TEST_F(AssetCheckTest, WhatIsMissingIsNamed) {
  struct Case {
    const char* breakIt;
    std::function<void()> apply;
    const char* mentions;
  };
  const Case cases[] = {
      {"a listed file is gone", [this] { fs::remove(folder.Path() + "/data/Levels.json"); },
       "data/Levels.json is missing (1 of 3 files)"},
      {"a listed folder is gone", [this] { fs::remove_all(folder.Path() + "/art"); }, "art/app/icon.svg is missing"},
      {"no list", [this] { fs::remove(folder.Path() + "/manifest.txt"); }, "manifest.txt, is missing"},
      {"an empty list", [this] { Write("manifest.txt", "\n"); }, "manifest.txt, is empty"},
      {"no folder", [this] { fs::remove_all(folder.Path()); }, "the folder is missing"},
  };
  for (const Case& test : cases) {
    // Runs again by hand so that each case starts from a whole folder: Write recreates the folders
    // and files that the case before removed.
    SetUp();
    test.apply();
    EXPECT_NE(Problems().find(test.mentions), std::string::npos) << test.breakIt << ": " << Problems();
  }
}

TEST_F(AssetCheckTest, ManyProblemsAreCountedAfterTheFirstFew) {
  std::string list;
  // None of the ten files is written, so three are spelled out and the remaining 10 - 3 = 7 are
  // only counted.
  for (int i = 0; i < 10; ++i) list += "audio/clip" + std::to_string(i) + ".ogg\n";
  Write(AssetCheck::ListFileName, list);
  const std::string problems = Problems();
  EXPECT_NE(problems.find("audio/clip0.ogg is missing, audio/clip1.ogg is missing, audio/clip2.ogg is missing and 7 "
                          "more (10 of 10 files)"),
            std::string::npos)
      << problems;
}

TEST_F(AssetCheckTest, AnUnreadableFileIsNamed) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // The file still exists, which separates this message from the one for a missing file.
  fs::permissions(folder.Path() + "/fonts/Main.ttf", fs::perms::none);
  EXPECT_NE(Problems().find("fonts/Main.ttf cannot be read"), std::string::npos) << Problems();
}

TEST_F(AssetCheckTest, TheBuildsAssetsAreWhole) {
  EXPECT_EQ(AssetCheck::Problems((fs::path(OXYGROVE_BINARY).parent_path() / "assets").string()), "");
}

}  // namespace
