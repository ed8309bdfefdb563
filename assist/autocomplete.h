#pragma once
// Finishing a solved game automatically. For now only the button state.
class Autocomplete {
 public:
  static inline bool isWorking = false;
  static inline bool buttonOn = false;
  static void SetButtonState(bool on) { buttonOn = on; }
};
