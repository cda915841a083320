// The texts of the handicap and komi choices (the lists of the game settings),
// looked up by value for the lists of games and results.
#pragma once

#include <string>
#include <vector>

struct CHOICE {
    int value;
    std::u16string text;
};

// Splits a comma-separated string-table text and gives its pieces the values in order.
std::vector<CHOICE> splitChoices(int textId, const std::vector<int>& values);

// 0 none, 1 free placement, 2-9 stones; a value without a text gives "自由%d子".
std::u16string handicapText(int handicap);
// The komi as the lists name it ("６.５目", "逆3.5目", "無し"); a value found in
// neither list is written out with the lists' "目" and "逆".
std::u16string komiText(float komi);
// The text of a game's terms: the handicap when there is one, else the komi.
std::u16string termsText(int handicap, float komi);
