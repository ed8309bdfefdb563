/*
 * Writes log lines to stderr and copies them to every live LogCapture. The three level functions
 * all go through Write, which holds one mutex that also covers the echo flag and the list of
 * captures. A capture registers itself on construction and leaves on destruction, so it sees only
 * lines logged during its lifetime.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
bool g_echo = true;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEcho(bool echo) {
  std::lock_guard lock(g_mutex);
  g_echo = echo;
}

void Log::Write(LogLevel level, std::string_view text) {
  // The mutex is not recursive, so nothing called under it may log.
  std::lock_guard lock(g_mutex);
  if (g_echo) {
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  // Captures receive the line even with echo off, as bare text without the tag.
  for (auto* c : g_captures) c->lines_.push_back({level, std::string(text)});
}

LogCapture::LogCapture() {
  std::lock_guard lock(g_mutex);
  g_captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::ContainsPrefix(std::string_view prefix) const {
  // Text shorter than the prefix does not match: "ab" fails against "abc".
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.compare(0, prefix.size(), prefix) == 0; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
