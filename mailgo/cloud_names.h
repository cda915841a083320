// Names of the files that belong to a game in its cloud folder, and of its mailed
// SGF file. Every name made from a game name is file-safe (store/file_names.h).
#pragma once

#include <string>
#include <string_view>

// "<game name>.nextmove": the name a game's next-move file is registered under.
std::u16string nextMoveFileName(std::u16string_view gameName);
// "<base>-B003.nextmove": a study line of the player of colour ('B' or 'W').
std::u16string studyFileName(std::u16string_view base, char16_t colour, int branchNumber);
// The registered name with the part after its last dot replaced by "sgf".
std::u16string sgfCopyFileName(std::u16string_view registeredName);
// "<game name>-MAIL.sgf", the game sent as a mail attachment.
std::u16string mailSgfFileName(std::u16string_view gameName);

// True for exactly "<base>-<colour>" followed by three digits and ".nextmove"
// (the letters in any case), so no other game's file ever matches.
bool isStudyFileName(std::u16string_view name, std::u16string_view base, char16_t colour);
