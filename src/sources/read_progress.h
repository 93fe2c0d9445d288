#pragma once
// How a long read shows its progress, without knowing who shows it: the driver wires it to the
// Progress window; a read nobody watches leaves it empty.
#include <functional>
#include <string>

namespace tallis {

struct ReadProgress {
  std::function<void(const std::string&)> caption;
  std::function<void(long long maximum)> shown;  // from 0 to maximum, then shows the window
  std::function<void(long long)> value;
  std::function<void()> hidden;

  void setCaption(const std::string& text) const {
    if (caption) caption(text);
  }
  void show(long long maximum) const {
    if (shown) shown(maximum);
  }
  void at(long long v) const {
    if (value) value(v);
  }
  void hide() const {
    if (hidden) hidden();
  }
};

}  // namespace tallis
