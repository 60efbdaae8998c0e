// The story events and the screen transitions, one procedure each.
#pragma once
#include "frame/game_state.h"

// Story events, run one step per tick in mode 4.
// Event 1: the notice screen, until a key or five seconds.
void イベント_著作権(GameState& g);
// Event 2: the title screen, until a key; then to the main menu.
void イベント_タイトル(GameState& g);
// Event 3: the opening story (dialogue scene 0); then the challenge.
void イベント_オープニング(GameState& g);
// Event 4: the challenge up to the choice between the duel and a forfeit (scene 1).
void イベント_対決前1(GameState& g);
// Event 5: the duel accepted, its stakes and rules (scene 1); then rule selection.
void イベント_勝負する(GameState& g);
// Event 6: the forfeit and the long way home (scene 2); then the main menu.
void イベント_棄権する(GameState& g);
// Event 7: the brother's defeat in the story duel (scene 2); then the main menu.
void イベント_悠斗敗北(GameState& g);
// Event 8: the brother's victory (scene 3), long under the double rule; then the menu or the
// staff roll.
void イベント_悠斗勝利(GameState& g);
// Event 9: the spoiler guard that stands before the staff roll until the game is cleared.
void イベント_ネタバレ防止(GameState& g);

// Transitions, run one step per tick in mode 6.
// Transition 1: the duel screen closes; then the ending or the menu (ゲーム終了).
void ゲーム終了前切り替え(GameState& g);
// Transition 2: into the main menu, with its music and picture.
void メニュー画面前切り替え(GameState& g);
// Transition 3: out of the main menu, to the mode chosen there.
void メニュー画面後切り替え(GameState& g);
// Transition 4: into the staff roll.
void スタッフ前切り替え(GameState& g);
// Transition 5: into character selection for the versus modes.
void VS画面前切り替え(GameState& g);
// Transition 6: out of the staff roll, back to the main menu.
void スタッフ後切り替え(GameState& g);
// Transition 7: the story's duel without the opening: rule selection on the stage.
void ストーリーモード勝負前(GameState& g);
// Transition 8: from rule selection into the duel.
void VSモード勝負前(GameState& g);
