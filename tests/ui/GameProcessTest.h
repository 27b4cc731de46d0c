#pragma once
// Tests that play the real game binary headless: a fresh folder per test, with the data folder
// inside it; each run plays a script (after "dev finish-tutorial") from that folder, so relative
// paths of the script land there. The folder is kept when the test fails, for a look.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

class GameProcessTest : public ::testing::Test {
 protected:
  explicit GameProcessTest(const std::string& prefix) : prefix(prefix) {}

  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) / (prefix + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(folder);
  }

  // Runs the game headless on the shared data folder with `script`; returns the exit code.
  int Run(const std::string& name, const std::string& script) {
    const std::filesystem::path path = folder / (name + ".script");
    // A game with its first-run tutorial behind it.
    std::ofstream(path) << "dev finish-tutorial\n" << script;
    const std::string command = "cd \"" + folder.string() + "\" && \"" + OXYGROVE_BINARY +
                                "\" --headless --seed 1 --data-dir \"" + Data().string() + "\" --script \"" +
                                path.string() + "\" > \"" + (folder / (name + ".out")).string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Data() const { return folder / "data"; }
  // A JSON file of the folder (or any path); discarded when it is not JSON.
  nlohmann::json Dump(const std::filesystem::path& name) const {
    std::ifstream in(name.is_absolute() ? name : folder / name);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string Output(const std::string& name) const {
    std::ifstream in(folder / (name + ".out"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder;

 private:
  std::string prefix;
};
