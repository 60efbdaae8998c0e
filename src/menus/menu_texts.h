// The texts of the choice lists and the setup screen, in the game's text markup ("#" new row),
// each with its place (the translations' key) and the room its rows have.
#pragma once
#include <array>
#include <string_view>

#include "text/text.h"

namespace menu_texts {

// A text of the menus: its characters, its place, and how wide a translation's row may be in
// pixels (0: the message window's rows).
struct MenuText {
  std::string_view text;
  std::string_view place;
  int room = 0;
};

// A choice list: its text (one item a row), its highlight's width in 32-pixel cells, and its
// number of items.
struct ChoiceList {
  MenuText words;
  int cells = 0;
  int items = 0;
};

// The story-start list offered once the challenge has been seen. Its items are as wide as the
// highlight.
inline constexpr ChoiceList kStoryStart{
    {"オープニングを省略して勝負する#ダイスパレスのイベントを見る#オープニングを見る", "story-start list",
     16 * 32 - kLatinIndent},
    16,
    3};
// The challenge's answer.
inline constexpr ChoiceList kChallengeAnswer{{"勝負に出る#棄権する", "challenge answer", 5 * 32 - kLatinIndent}, 5, 2};

// The setup screen: its choices on the setting surface, as wide as its highlight and kept
// from both of its edges, and its help in the message window.
inline constexpr ChoiceList kSpeedChoices{
    {"167MHz～500MHz#500MHz～1．5GHz#1．5GHz～", "setup: speed choices", 13 * 32 - 2 * kLatinIndent}, 13, 3};
inline constexpr MenuText kSpeedHelp{
    "ゲームの前の設定を行います。#あなたのマシンのCPUの速度に応じて#↑↓キーで選択肢を選んで#"
    "リターンキーを押してください。",
    "setup: speed help"};
inline constexpr ChoiceList kFontChoices{
    {"ミルテ・Kフォント#システム・ゴシック#システム・明朝体", "setup: font choices", 13 * 32 - 2 * kLatinIndent},
    13,
    3};
inline constexpr MenuText kFontHelp{"自分のお好みのフォントを↑↓キーで#選択肢を選んでリターンキーを押してください。",
                                    "setup: font help"};

// All of them, for checks and tables that go over every text.
inline constexpr std::array kAll{kStoryStart.words, kChallengeAnswer.words, kSpeedChoices.words,
                                 kSpeedHelp,        kFontChoices.words,     kFontHelp};

// The place of one of the texts above, found by its characters (empty for any other text).
constexpr std::string_view placeOf(std::string_view text) {
  for (const MenuText& t : kAll)
    if (t.text == text) return t.place;
  return {};
}

}  // namespace menu_texts
