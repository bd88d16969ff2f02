/*
 * Appends time-stamped, tagged lines to one process-wide log file. Write does nothing until Open
 * has succeeded, and a failed open or write leaves the journal closed until Open is called again.
 */
#include "platform/services/ServiceJournal.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/services/WallClock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

struct JournalState {
  std::ofstream File;
  std::filesystem::path Path;
};

JournalState& J() {
  static JournalState state;
  return state;
}

}  // namespace

std::filesystem::path ServiceJournal::DefaultPath() {
  std::filesystem::path save = KeyValueStore::DefaultPath();
  // Without this check the join below would give a relative "services.log" in the working folder.
  if (save.empty()) return {};
  return save.parent_path() / "services.log";
}

bool ServiceJournal::Open(const std::filesystem::path& path) {
  Close();
  // The error is not read: if the folder is still missing, the open below fails and reports it.
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  J().File.open(path, std::ios::app);
  if (!J().File) {
    Log::Warning("ServiceJournal: cannot open '" + path.string() + "'; service calls are not recorded");
    J().File = std::ofstream{};
    return false;
  }
  J().Path = path;
  return true;
}

void ServiceJournal::Close() {
  if (J().File.is_open()) J().File.close();
  J().File = std::ofstream{};
  J().Path.clear();
}

bool ServiceJournal::IsOpen() { return J().File.is_open(); }

const std::filesystem::path& ServiceJournal::Path() { return J().Path; }

void ServiceJournal::Write(std::string_view service, std::string_view line) {
  JournalState& j = J();
  if (!j.File.is_open()) return;
  j.File << WallClock::Format(WallClock::LocalNow()) << " [" << service << "] " << line << '\n';
  // Pushes the line out of the stream's buffer now, so a failed write shows in the check below.
  j.File.flush();
  if (!j.File) {
    // The warning comes before Close, which clears the path it names.
    Log::Warning("ServiceJournal: writing '" + j.Path.string() + "' failed; the journal is closed");
    Close();
  }
}

}  // namespace platform
