#pragma once
// Where tests leave the files a person may want to look at afterwards (pictures of screens, the
// services' journal): the test-output folder of the build being tested, so two builds tested at
// the same time never write over each other's files.
#include <filesystem>
#include <string_view>

namespace testsupport {

// The path of `fileName` in the build's test-output folder, which is created when missing.
inline std::filesystem::path TestOutputPath(std::string_view fileName) {
  const std::filesystem::path folder = VORLEN_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folder);
  return folder / fileName;
}

}  // namespace testsupport
