// Move mails of any content taken in against a stored game, and the record that
// results composed and read again: never a crash, never a write outside a buffer.
#include "mailgo/mail_compose.h"
#include "mailgo/mail_intake.h"
#include "mailgo/mail_parse.h"
#include "platform/host/host_platform.h"

#include <string_view>

namespace {

// Works in memory only: nothing is opened from or saved to a data folder.
class FuzzDesk : public CMailGoDesk {
public:
    using CMailGoDesk::CMailGoDesk;
    bool confirmNewGame(MAIL_NEW_GAME&) override { return true; }
    bool openGame(int) override { return false; }
    bool saveCurrentGame() override { return true; }
};

void prepareGame(GAME_LIST& games, CIgoBoardBase& board, bool handicap, bool small)
{
    games = GAME_LIST{};
    games.gameCount = 2;
    games.pages[0].loaded = true;
    GAME_ID_INFO entry;
    entry.gameNumber = 1;
    entry.gameName = u"g";
    entry.gameType = kGameTypeMailGo;
    entry.gameOptions = small ? 1 : 0;
    games.pages[0].slots[1] = entry;
    games.currentGame = 1;
    board.createMainRecord();
    board.setBoardSize(small);
    board.currentGameNumber = 1;
    CKifuRecord& main = *board.mainRecord;
    int n = 1;
    if (handicap) {
        main.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3, 3));
        main.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 9, 9));
        main.handicapCount = 2;
        main.numberOffset = -1;
        n = 2;
    }
    for (int i = 0; i < 4; ++i, ++n)
        main.appendKifuRecord(makeKifuEntry(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, i, i + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HostPlatform host;
    setPlatform(&host);
    host.messages.clear();
    host.dataRoot = u"/nonexistent-morivo-fuzz";
    const uint8_t flags = size > 0 ? data[0] : 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    static SETTINGS_INFO settings;
    settings.mailTitlePattern = u"第*局";
    static GROUP_TABLE groups;
    MEMBER_TABLE members;
    static GAME_LIST games;
    CIgoBoardBase board;
    board.workingMode = kModeMailGo;
    prepareGame(games, board, flags & 1, flags & 2);
    FuzzDesk desk(board, settings, groups, games, members);
    const std::u16string text = decodeMailFile(bytes.substr(size > 0 ? 1 : 0));
    takeInMailText(desk, text, MailSource::Clipboard, flags & 4);

    // Whatever was stored goes out and comes back through the text again.
    if (const GAME_ID_INFO* game = getGameInfo(games, 1, false)) {
        MAIL_OPTIONS options;
        options.maxMoves = 500;
        options.sendComments = true;
        const MAIL_TEXT mail =
            composeMailText(nextMoveContent(*board.mainRecord, *game, {}, options, board.mainRecord->getLastNumber()));
        const auto lines = splitMailLines(mail.text);
        readMoveLines(lines, 0, true);
    }
    return 0;
}
