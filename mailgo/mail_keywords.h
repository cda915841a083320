// The words of a move mail, in the two sets a game can use.
#pragma once

#include <string>

struct MAIL_KEYWORDS {
    std::u16string white;
    std::u16string black;
    std::u16string gameHeading;
    std::u16string settings;
    std::u16string branch;
    std::u16string reference;
    std::u16string pass;
    std::u16string moveFormat;  // number, coordinate pair, padding, comment
};

// The English set, or the interface language's set from the string table.
MAIL_KEYWORDS mailKeywords(bool english);
