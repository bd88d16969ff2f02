/*
 * Sends each line to stderr and to the installed sinks, in the order they were added. LogCapture
 * is built on the same mechanism: it is a sink from its constructor to its destructor. The sinks,
 * the id counter and the console level are created on first use, so logging works during static
 * initialization.
 */
#include "platform/util/Log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

struct SinkEntry {
  int Id;
  Log::Sink Fn;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

int& NextId() {
  static int next = 1;
  return next;
}

LogLevel& ConsoleLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (level >= ConsoleLevel()) {
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // Avoids copying the text when nobody listens.
  if (Sinks().empty()) return;
  LogLine line{level, std::string(text)};
  // A sink may remove itself while hearing a line: walk a copy of the ids.
  auto snapshot = Sinks();
  for (auto& entry : snapshot) entry.Fn(line);
}

int Log::AddSink(Sink sink) {
  int id = NextId()++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

// An id that is not installed is ignored.
void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->Id == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogCapture::LogCapture() {
  // The sink captures this, so the object must stay at its address until the destructor removes
  // the sink.
  _sinkId = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

// Case-sensitive. An empty fragment matches any line, but the result is still false when nothing
// was captured.
bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& line : _lines)
    if (line.Text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& line : _lines)
    if (line.Level == level && line.Text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& line : _lines) n += line.Level == level;
  return n;
}

}  // namespace platform
