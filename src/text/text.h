// Text presentation: the markup renderer, the message window, the speech bubbles.
#pragma once
#include <string_view>

#include "frame/game_state.h"

// Draws marked-up text on surface slot フォントプレイス from (フォントX, フォントy), one
// 32 x 32 cell per character: "Ｃn" colour, "Ｓnnnn" sound, "Ｑ" stop the sound, "#" line
// break, spaces leave a blank cell. The position arguments are the caller's and are not
// changed.
//
// In a language written in Latin letters the text is laid out in proportional glyphs instead,
// in the same 32-pixel rows and with the same codes, broken at spaces to the box: the target's
// width from フォントX, at most kTextBoxWidth (the message window's 22 cells).
void Fprces(GameState& g, int フォントX, int フォントy, std::string_view 入力文字, SurfaceSlot フォントプレイス);

// Proportional text: the rows' pitch, the widest box, the glyphs' size, and the face that
// stands for the glyph sheet (a rounded Gothic like the sheet's own letters).
inline constexpr int kRowHeight = 32;
inline constexpr int kTextBoxWidth = 704;
inline constexpr int kLatinPixels = 22;
inline constexpr const char* kLatinSheetFace = "M PLUS 2:medium";
// What a face lacks comes from the Japanese Gothic.
inline constexpr const char* kFallbackFace = "ＭＳ Ｐゴシック";
// Proportional text keeps this far from the box's left edge.
inline constexpr int kLatinIndent = 4;
// The face proportional text is printed in: the sheet's stand-in, or the system face chosen.
std::string latinFace(const GameState& g);
// Text as a face sets it: the Japanese faces' curly apostrophes are full-width marks that
// open a gap inside an English word, so with them the plain apostrophe stands in.
std::string forFace(const std::string& face, std::string_view text);
// The width text takes on one row, codes left out: 32 pixels a character in cells.
int textWidth(GameState& g, std::string_view text);

// The message window.
// Clears and shows the message window.
void メッセージウインドゥ出現(GameState& g);
// Shows dialogue row シナリオ行 of scene シナリオID with the prompt arrow (the arrow alone for a
// row the dialogue table does not have).
void Message(GameState& g, Scene シナリオID, int シナリオ行);
// Shows one line of marked-up text with the prompt arrow, in place of what the window showed;
// `key` names it for the layers around the game (see Hooks::rowShown).
void showLine(GameState& g, std::string_view line, std::string_view key = {});
// Clears the message window (message erase).
void Meser(GameState& g);
// Clears and hides the message window, arms the closing box.
void メッセージウインドゥ消去(GameState& g);

// Speech bubbles.
// The slot of a duelist's bubble.
constexpr SurfaceSlot bubbleSlot(Player player) { return player == kPlayer1 ? kSlotBubble1 : kSlotBubble2; }
// Shows a duelist's bubble, cleared (none for no player).
void 吹き出し出現(GameState& g, Player 吹き出し対象);
// Shows both bubbles, cleared.
void 吹き出し出現(GameState& g);
// Hides and clears both bubbles.
void 吹き出し消去(GameState& g);
