/*
 * Builds display texts and leaves out each empty part, so no stray separator or player label
 * appears.
 */
#include "shell/window_texts.h"

#include "platform/format.h"

std::u16string windowTitle(const std::u16string& gameName, const std::u16string& product)
{
    std::u16string title = gameName.empty() ? product : formatText(u"%s - %s", gameName, product);
    // The cut is made at the end, so an overlong game name costs the product text first.
    if (title.size() > kTitleLimit) title.resize(kTitleLimit);
    return title;
}

std::u16string gameStatusText(const GAME_ID_INFO& game, MEMBER_TABLE& members)
{
    std::u16string text = game.gameName;
    const std::u16string black = memberName(members, game.blackMember);
    const std::u16string white = memberName(members, game.whiteMember);
    if (!black.empty()) text += u"　黒：" + black;
    if (!white.empty()) text += u"　白：" + white;
    return text;
}
