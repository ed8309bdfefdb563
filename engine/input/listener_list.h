#pragma once
// Listeners of a widget event (a button's click, a toggle's new value). A
// listener may add or remove listeners, or destroy the widget, while the event
// runs: the list is copied before the calls. An exception from a listener is
// logged and the remaining listeners still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  std::uint64_t AddListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto calls = listeners_;
    for (auto& [id, listener] : calls) {
      try {
        if (listener) listener(args...);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in a listener: ") + ex.what());
      }
    }
  }

 private:
  std::vector<std::pair<std::uint64_t, Listener>> listeners_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
