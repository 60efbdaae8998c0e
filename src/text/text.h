// Text presentation: the markup renderer, the message window, the speech bubbles.
#pragma once
#include <string_view>

#include "frame/game_state.h"

// Draws marked-up text on surface slot フォントプレイス from (フォントX, フォントy), one
// 32 x 32 cell per character: "Ｃn" colour, "Ｓnnnn" sound, "Ｑ" stop the sound, "#" line
// break, spaces leave a blank cell. The position arguments are the caller's and are not
// changed.
void Fprces(GameState& g, int フォントX, int フォントy, std::string_view 入力文字, int フォントプレイス);

// The message window.
void メッセージウインドゥ出現(GameState& g);
void Message(GameState& g, int シナリオID, int シナリオ行);
void Meser(GameState& g);
void メッセージウインドゥ消去(GameState& g);

// Speech bubbles and duel lines.
void 吹き出し出現(GameState& g, int 吹き出し対象);
void 吹き出し消去(GameState& g);
void キャラのセリフ(GameState& g);
void 勝負前セリフ(GameState& g);
void 勝利のセリフ(GameState& g, int 勝者);
