#pragma once
// A fresh folder for a benchmark's store, under the system's temp folder or under
// OXYGROVE_BENCH_DIR (which must be a real disk for a sync to mean anything); removed at the end.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchFolder {
 public:
  explicit BenchFolder(const char* name) {
    const char* base = std::getenv("OXYGROVE_BENCH_DIR");
    std::string pattern =
        (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / (std::string(name) + "-XXXXXX");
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
