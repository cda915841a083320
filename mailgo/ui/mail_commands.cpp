// The commands of correspondence Go on a board window, and its once-a-second duties:
// the cloud check and the unsent-move reminder.
#include "app/command_modules.h"
#include "board/ui/board_window.h"
#include "board/ui/igo_board.h"
#include "mailgo/cloud_poll.h"
#include "mailgo/mail_intake.h"
#include "mailgo/mail_send.h"
#include "mailgo/ui/mail_create_dialog.h"
#include "mailgo/ui/mail_file_commands.h"
#include "mailgo/ui/mail_window.h"
#include "resources/resource.h"
#include "store/file_names.h"

#include <map>
#include <memory>

namespace {

constexpr int kTicksPerSecond = 1000 / 25;
// The notification code of a 32805 posted by the automatic clipboard check.
constexpr int kAutomaticIntake = 1;

std::map<CIgoBoard*, CWindowMailDesk*>& desks()
{
    static std::map<CIgoBoard*, CWindowMailDesk*> table;
    return table;
}

bool isNextMoveFilePath(const std::u16string& path)
{
    constexpr std::u16string_view extension = u".nextmove";
    return path.size() > extension.size() &&
           sameFileName(std::u16string_view(path).substr(path.size() - extension.size()), extension);
}

bool anyCloudGame(CWindowMailDesk& desk)
{
    for (int n = 1; n < desk.games.gameCount; ++n)
        if (const GAME_ID_INFO* game = getGameInfo(desk.games, n, false))
            if (cloudFileOfGame(desk.cloud, *game) != 0) return true;
    return false;
}

void send(CWindowMailDesk& desk, MailKind kind)
{
    sendMoveMail(desk, kind);
    desk.window.updateCommandStates();
}

void receive(CWindowMailDesk& desk, bool automatic)
{
    if (!automatic) pollCloudFiles(desk, true);
    desk.session.suppressMessages = automatic;
    takeInMoveMail(desk, MailSource::Clipboard, {}, automatic);
    desk.session.suppressMessages = false;
    desk.window.updateCommandStates();
}

void everySecond(CWindowMailDesk& desk)
{
    CIgoBoard& board = desk.window;
    if (!board.isMainBoard) return;
    // The board window counts the seconds since the user's last input on it.
    const int idle = board.boardView ? board.boardView->idleSeconds : userIdleSeconds();
    // The reminder waits while the user is busy at the board.
    if (idle >= 1 && tickUnsentReminder(desk.reminder, board)) board.postCommand(kCommandUnsentMoveNotice);
    const CLOUD_POLL_CONDITIONS conditions{board.workingMode == kModeMailGo, idle, anyCloudGame(desk)};
    switch (tickCloudPoll(desk.cloud, conditions)) {
    case CloudCheck::Run: pollCloudFiles(desk, false); break;
    case CloudCheck::ReportOnly: pollCloudFiles(desk, false, true); break;
    case CloudCheck::None: break;
    }
}

}  // namespace

CWindowMailDesk* mailDeskOf(CIgoBoard& board)
{
    const auto found = desks().find(&board);
    return found == desks().end() ? nullptr : found->second;
}

void registerMailCommands(CIgoBoard& board)
{
    // Lives as long as the board; the table forgets the desk with it.
    struct MailModule {
        explicit MailModule(CIgoBoard& b) : board(&b), desk(std::make_unique<CWindowMailDesk>(b)) {}
        ~MailModule() { desks().erase(board); }
        MailModule(const MailModule&) = delete;
        MailModule& operator=(const MailModule&) = delete;
        CIgoBoard* board;
        std::unique_ptr<CWindowMailDesk> desk;
    };
    auto module = std::make_shared<MailModule>(board);
    CWindowMailDesk* d = module->desk.get();
    desks()[&board] = d;
    board.mailModule = module;

    board.commands.add(IDM_MAIL_SEND, [d](const COMMAND_CALL&) { send(*d, chooseMailKind(*d, false)); });
    board.commands.add(IDM_MAIL_REFERENCE, [d](const COMMAND_CALL&) { send(*d, MailKind::Study); });
    board.commands.add(IDM_MAIL_RECEIVE,
                       [d](const COMMAND_CALL& call) { receive(*d, call.notifyCode == kAutomaticIntake); });
    board.commands.add(kCommandUnsentMoveNotice, [](const COMMAND_CALL&) { showUnsentMoveNotice(); });
    board.commands.add(IDM_MAIL_SEND_FILE, [d](const COMMAND_CALL&) { sendGameAsFile(*d); });
    board.commands.add(IDM_CLOUD_WRITE, [d](const COMMAND_CALL&) { writeGameToCloud(*d); });
    board.commands.add(IDM_OPEN_CLOUD_FILE, [d](const COMMAND_CALL&) { openCloudFile(*d); });
    board.commands.add(IDM_SUPPORT_MAIL, [d](const COMMAND_CALL&) { runSupportMail(*d); });

    // The board arms the reminder right after the user's own move in a mail game:
    // that move is now waiting to be sent.
    board.warnUnsentMove = true;
    board.armMailReminder = [d](int seconds) {
        if (seconds > 0) d->board.mail.sendWaiting = true;
        armUnsentReminder(d->reminder, d->settings, seconds);
    };
    board.mailTimerTick = [d] {
        if (++d->timerTicks < kTicksPerSecond) return;
        d->timerTicks = 0;
        everySecond(*d);
    };
    // A next-move file opened or dropped is a move text, not a record.
    board.openRecordFile = [d, records = board.openRecordFile](const std::u16string& path) {
        if (isNextMoveFilePath(path)) return takeInCloudFile(*d, path);
        return records ? records(path) : false;
    };
    if (board.isMainBoard)
        board.checkClipboardOnActivation = [d] {
            if (checkClipboardForMail(*d))
                PostMessageW(d->window.hostWindow(), WM_COMMAND, MAKEWPARAM(IDM_MAIL_RECEIVE, kAutomaticIntake), 0);
        };
}
