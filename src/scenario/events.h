// The story events and the screen transitions: one table of steps each, run by the step engine.
#pragma once
#include "scenario/steps.h"

// Hand-overs that several tables end in (scenario/transitions.cpp).
// Transition 2, into the main menu.
void toMenu(GameState& g);
// Rule selection with the story's duelists: the brother against the master, whom the
// computer plays. It opens over whatever picture stands.
void toStoryRules(GameState& g);

// Story events, one step per tick in mode 4.
// Event 1: the notice screen, until a key or five seconds.
const steps::Sequence& イベント_著作権();
// Event 2: the title screen, until a key; then to the main menu.
const steps::Sequence& イベント_タイトル();
// Event 3: the opening story (dialogue scene 0); then the challenge.
const steps::Sequence& イベント_オープニング();
// Event 4: the challenge up to the choice between the duel and a forfeit (scene 1).
const steps::Sequence& イベント_対決前1();
// Event 5: the duel accepted, its stakes and rules (scene 1); then rule selection.
const steps::Sequence& イベント_勝負する();
// Event 6: the forfeit and the long way home (scene 2); then the main menu.
const steps::Sequence& イベント_棄権する();
// Event 7: the brother's defeat in the story duel (scene 2); then the main menu.
const steps::Sequence& イベント_悠斗敗北();
// Event 8: the brother's victory (scene 3), long under the double rule; then the menu or the
// staff roll.
const steps::Sequence& イベント_悠斗勝利();
// Event 9: the spoiler guard that stands before the staff roll until the game is cleared.
const steps::Sequence& イベント_ネタバレ防止();

// Transitions, one step per tick in mode 6.
// Transition 1: the duel screen closes; then the ending or the menu (ゲーム終了).
const steps::Sequence& ゲーム終了前切り替え();
// Transition 2: into the main menu, with its music and picture.
const steps::Sequence& メニュー画面前切り替え();
// Transition 3: out of the main menu, to the mode chosen there.
const steps::Sequence& メニュー画面後切り替え();
// Transition 4: into the staff roll.
const steps::Sequence& スタッフ前切り替え();
// Transition 5: into character selection for the versus modes.
const steps::Sequence& VS画面前切り替え();
// Transition 6: out of the staff roll, back to the main menu.
const steps::Sequence& スタッフ後切り替え();
// Transition 7: the story's duel without the opening: rule selection on the stage.
const steps::Sequence& ストーリーモード勝負前();
// Transition 8: from rule selection into the duel.
const steps::Sequence& VSモード勝負前();
