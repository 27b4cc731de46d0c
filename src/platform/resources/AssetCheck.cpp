/*
 * Checks an asset folder against the list of files it carries and words the outcome as one
 * message, empty when every listed file opens for reading. A missing folder, an unreadable list or
 * a list without names ends the check at once, as there is nothing to compare. Otherwise each
 * listed file is tried, and the failures are gathered in list order and shortened into a report.
 */
#include "platform/resources/AssetCheck.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/resources/AssetFile.h"

namespace fs = std::filesystem;

namespace {

std::string PathIn(const std::string& root, const std::string& relative) {
  return (fs::path(root) / relative).string();
}

std::vector<std::string> ListedFiles(const std::string& list) {
  std::vector<std::string> files;
  std::istringstream lines(list);
  std::string line;
  while (std::getline(lines, line)) {
    // A list with CRLF line ends leaves '\r' on each name, and the path built from it would not
    // match the file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) files.push_back(line);
  }
  return files;
}

// Empty when the file opens for reading, else why it does not.
std::string FileProblem(const std::string& root, const std::string& relative) {
  if (AssetFile::Readable(PathIn(root, relative))) return {};
  std::error_code error;
  // The error_code overload does not throw; a query that fails counts as missing.
  return relative + (fs::exists(PathIn(root, relative), error) ? " cannot be read" : " is missing");
}

// Names only the first NamedProblems entries; the count in brackets still covers them all.
std::string Report(const std::vector<std::string>& problems, size_t listed) {
  std::string report;
  for (size_t i = 0; i < problems.size() && i < AssetCheck::NamedProblems; ++i) report += (i ? ", " : "") + problems[i];
  if (problems.size() > AssetCheck::NamedProblems)
    report += " and " + std::to_string(problems.size() - AssetCheck::NamedProblems) + " more";
  return report + " (" + std::to_string(problems.size()) + " of " + std::to_string(listed) + " files)";
}

}  // namespace

std::string AssetCheck::Problems(const std::string& root) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return "the folder is missing";
  const std::optional<std::string> list = AssetFile::Read(PathIn(root, ListFileName));
  if (!list) return std::string("its list of files, ") + ListFileName + ", is missing or cannot be read";
  const std::vector<std::string> files = ListedFiles(*list);
  if (files.empty()) return std::string("its list of files, ") + ListFileName + ", is empty";
  std::vector<std::string> problems;
  for (const std::string& file : files)
    if (std::string problem = FileProblem(root, file); !problem.empty()) problems.push_back(std::move(problem));
  return problems.empty() ? std::string() : Report(problems, files.size());
}
