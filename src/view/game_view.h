// The game as the layers around it see it: one narrow view of a running game, so that the
// player's menu and what grows around it never read the game's insides.
#pragma once
#include <functional>
#include <string>
#include <string_view>

class Game;
struct GameState;

namespace view {

// Whether a dialogue row waits for the player: not at all, for a key, or for a key or the
// end of its piece.
enum class RowWait { none, key, keyOrMusicEnd };

// Where the game stands when no row is on show, for a save's caption.
enum class Moment {
  other,       // between screens: the caption is the latest row, or the title
  boxes,       // the treasure-box duel, or a wait inside it
  rules,       // the rule screen
  mainMenu,    // the main menu
  characters,  // character selection
  choices,     // a story choice list
  setup,       // the setup screen
  staffRoll,   // the staff roll
};

// The setup screen's answers as the game holds them, each 0..2 as the screen numbers them.
struct Setup {
  int speed = 0;
  int font = 0;
};

// A view of one game. It holds the game by reference: a view of a game that is gone (a load
// put another in its place) must not be used.
class GameView {
 public:
  explicit GameView(Game& game) : game_(&game) {}

  // True in the middle of the story: from the opening's first row to the ending, in its
  // events, choices, duels and rule screens (not at the notice, the title or a menu).
  bool storyInProgress() const;
  RowWait rowWait() const;
  Moment moment() const;
  // True while a selection screen waits for the player's choice (the setup screen, the main
  // menu, character and rule selection, a story choice, the duel's boxes).
  bool selecting() const;
  Setup setup() const;
  // The language the game speaks now ("ja" or one of its translations).
  std::string language() const;

  // Called with each dialogue row as it is shown, with the key that names it in every language
  // ("scene 3, row 12"; empty for a line of no scene), and each story choice as it is taken.
  void onRowShown(std::function<void(std::string_view row, std::string_view key)> hook) const;
  void onChoiceTaken(std::function<void(std::string_view)> hook) const;

  // The state itself, for the view's own helpers (the lettering): the layers around the game
  // cannot read it, as they see no header of the game's.
  const GameState& state() const;

 private:
  Game* game_;
};

}  // namespace view
