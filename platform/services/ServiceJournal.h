#pragma once
// The local services' record of what the game asked of them: one line per call, appended to a
// text file in the user's data folder, so a desktop run shows which analytics events, tracked
// attribution events, ads and notifications the game produced.
//
//   2024-03-10 20:00:00 [analytics] event battle_try_info {"stage":1,"floor":2}
//
// Nothing is written until Open is called (tests never open it). Writers mask secrets before
// they reach a line. A file that cannot be opened or written logs one warning and the journal
// stays closed; the game goes on. Main thread only.
#include <filesystem>
#include <string_view>

namespace platform {

class ServiceJournal {
 public:
  // "services.log" beside the save file; empty when no data folder can be found.
  static std::filesystem::path DefaultPath();

  // Appends to the file at `path` (its folders are created). Returns false, with a warning,
  // when it cannot be opened.
  static bool Open(const std::filesystem::path& path);
  static void Close();
  static bool IsOpen();
  static const std::filesystem::path& Path();

  // One line under the service's tag, stamped with the wall clock.
  static void Write(std::string_view service, std::string_view line);
};

}  // namespace platform
