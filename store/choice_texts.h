// The texts of a game's handicap and komi as the settings lists name them, for
// the lists of games and results.
#pragma once

#include <string>

// 0 none, 1 free placement, 2-9 stones; a value without a text gives "自由%d子".
std::u16string handicapText(int handicap);
// The komi as the lists name it ("６.５目", "逆3.5目", "無し"); a value found in
// neither list is written out with the lists' "目" and "逆".
std::u16string komiText(float komi);
// The text of a game's terms: the handicap when there is one, else the komi.
std::u16string termsText(int handicap, float komi);
