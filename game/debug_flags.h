#pragma once
// Switches of the hidden debug mode.
struct DebugFlags {
  static inline bool debugMode = false;
};
