// Menus and selection: the dispatcher of selection screens and the screens themselves.
#pragma once
#include <span>
#include <string_view>

#include "frame/game_state.h"
#include "frame/selection.h"
#include "menus/menu_texts.h"

// Each screen's record: its keys, its preparation, its pointer targets (frame/selection.h).
extern const SelectionScreen kRuleScreen, kMenuScreen, kCharacterScreen, kChoiceScreen, kSetupSpeedScreen,
    kSetupFontScreen;

// A text page on a setup or choice surface: cleared, blacked out, then drawn in AND mode.
void prepareTextSurface(GameState& g, SurfaceSlot slot);

// The main menu.
// Opens the main menu and hands the keys to it (before the menu).
void メニュー前(GameState& g);
// Shows the menu's title panel and its four mode panels.
void メニュー画面出現(GameState& g);
// Hides the menu's panels.
void メニュー画面消去(GameState& g);
// Menu cursor one mode to the left.
void メニュー選択左(GameState& g);
// Menu cursor one mode to the right.
void メニュー選択右(GameState& g);
// Takes the mode under the cursor: the menus close and the transition from the menu leads there.
void メニュー選択決定(GameState& g);
// Inverts the mode panel under the cursor (drawn twice, it is undone).
void メニュー選択カーソル(GameState& g);

// Character selection.
// Shows the character selection's title, prompt and three faces.
void キャラクター選択画面出現(GameState& g);
// Hides the character selection's panels.
void キャラクター選択画面消去(GameState& g);
// Draws the prompt for whoever chooses now: player 1, player 2 or the computer's seat.
void 選択中のプレイヤー切り替え(GameState& g);
// Face cursor one to the left.
void キャラクター選択左(GameState& g);
// Face cursor one to the right.
void キャラクター選択右(GameState& g);
// Takes the face under the cursor for the current chooser; after the second, rule selection.
void キャラクター選択決定(GameState& g);
// Inverts the face under the cursor (drawn twice, it is undone).
void キャラクター選択カーソル(GameState& g);

// Rule selection.
// Opens rule selection after the characters are chosen (after character selection).
void キャラクター選択後(GameState& g);
// Shows the two rule panels.
void ルール画面出現(GameState& g);
// Hides and clears the two rule panels.
void ルール画面消去(GameState& g);
// Takes the cursor to the standard rule.
void ルール選択左(GameState& g);
// Takes the cursor to the double rule.
void ルール選択右(GameState& g);
// Takes the rule under the cursor and starts the transition into the duel.
void ルール選択決定(GameState& g);
// Inverts the rule panel under the cursor (drawn twice, it is undone).
void ルール選択カーソル(GameState& g);

// Story choices.
// Opens a choice list in the message window, in the player's language; 選択肢後 names what
// follows (the challenge's choice, the story start list).
void 選択肢準備(GameState& g, const menu_texts::ChoiceList& 選択肢, ChoiceFollowUp 選択肢後);
// Choice cursor up one item.
void 選択2上(GameState& g);
// Choice cursor down one item.
void 選択2下(GameState& g);
// Takes the item under the cursor and starts the event or transition it leads to.
void 選択2決定(GameState& g);
// Inverts the item under the cursor (drawn twice, it is undone).
void 選択2カーソル(GameState& g);

// The setup screen, on its two pages.
// Opens the setup screen on its speed page (before setup).
void 設定前(GameState& g);
// Setup cursor up one item.
void 設定上(GameState& g);
// Setup cursor down one item.
void 設定下(GameState& g);
// Setup decision: the speed page leads to the font page; the font page writes both setting
// files and starts the notice event.
void 設定決定(GameState& g);
// Inverts the setup item under the cursor (drawn twice, it is undone).
void 設定カーソル(GameState& g);
