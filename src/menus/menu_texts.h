// The texts of the choice lists and the setup screen, in the game's text markup ("#" new row).
#pragma once
#include <array>
#include <string_view>
#include <utility>

namespace menu_texts {

// The story-start list offered once the challenge has been seen (16 cells wide, 3 items).
inline constexpr std::string_view kStoryStart =
    "オープニングを省略して勝負する#ダイスパレスのイベントを見る#オープニングを見る";
// The challenge's answer (5 cells wide, 2 items).
inline constexpr std::string_view kChallengeAnswer = "勝負に出る#棄権する";

// The setup screen: its choices on the setting surface and its help in the message window.
inline constexpr std::string_view kSpeedChoices = "167MHz～500MHz#500MHz～1．5GHz#1．5GHz～";
inline constexpr std::string_view kSpeedHelp =
    "ゲームの前の設定を行います。#あなたのマシンのCPUの速度に応じて#↑↓キーで選択肢を選んで#"
    "リターンキーを押してください。";
inline constexpr std::string_view kFontChoices = "ミルテ・Kフォント#システム・ゴシック#システム・明朝体";
inline constexpr std::string_view kFontHelp =
    "自分のお好みのフォントを↑↓キーで#選択肢を選んでリターンキーを押してください。";

// All of them, for checks that go over every text.
inline constexpr std::array kAll{kStoryStart, kChallengeAnswer, kSpeedChoices, kSpeedHelp, kFontChoices, kFontHelp};

// Their places, the translations' keys, in the order of kAll.
inline constexpr std::array<std::string_view, kAll.size()> kPlaces{"story-start list",     "challenge answer",
                                                                   "setup: speed choices", "setup: speed help",
                                                                   "setup: font choices",  "setup: font help"};
// The place of one of the texts above, found by its characters (empty for any other text).
constexpr std::string_view placeOf(std::string_view text) {
  for (std::size_t i = 0; i < kAll.size(); ++i)
    if (kAll[i] == text) return kPlaces[i];
  return {};
}

}  // namespace menu_texts
