#pragma once
// The enumerations every part of the game shares, nested in one holder so they
// read as Enums::GameState::Playing. The numbers are stored in settings and in
// the saved game, so they never change.

struct Enums {
  // The suit of a card.
  enum class CardColor : int { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

  enum class CardValue : int {
    Ace = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13,
  };

  enum class GameState : int {
    None = 0,
    Prepare = 1,
    DealCards = 2,
    Playing = 3,
    AutoComplete = 4,
    Finish = 5,
    Scoring = 6,
  };

  // The kind of the last completed move.
  enum class MoveType : int {
    None = 0,
    StockToWaste = 1,
    WasteToFoundation = 2,
    WasteToTableau = 3,
    TableauToFoundation = 4,
    TableauToTableau = 5,
    FoundationToTableau = 6,
  };

  // What an undo snapshot was taken before.
  enum class ControlType : int { Normal = 0, Shuffle = 1, MagicWand = 2 };

  enum class ScoreType : int { none = 0, normal = 1, vegas = 2 };

  // Easing curves of the tween engine.
  enum class LerpType : int { hermite = 0, sinerp = 1, coserp = 2, berp = 3, clerp = 4, lerp = 5, smooth = 6 };
};
