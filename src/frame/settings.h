// Setting files: what a failed read raises.
#pragma once
#include <stdexcept>

// フォント設定読み込み raises it when "fontcfg.txt" is missing or too short; start-up
// catches it and opens the setup screen.
struct SettingsReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
