#pragma once
// A fresh folder for a benchmark's files under the system's temp folder (or OXYGROVE_BENCH_DIR),
// removed afterwards. Store benchmarks want a real disk there for the sync to mean anything.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& prefix = "oxygrove-prefs-bench-") {
    const char* base = std::getenv("OXYGROVE_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / (prefix + "XXXXXX")).string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& Path() const { return path; }

 private:
  std::string path;
};
