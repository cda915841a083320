/*
 * Takes a move mail from the clipboard or a file into the game it names. takeInMoveMail fetches
 * and decodes the text; takeInMailText reads the heading, opens or creates the game, and hands the
 * lines to a MailLineIntake, which files them in the main record or a study line.
 * checkClipboardForMail just tells whether the clipboard holds such a mail. They share the desk's
 * session: intakeBusy keeps a second intake out while one runs, and lastSentText keeps a known
 * text from being reported again.
 */
#include "mailgo/mail_intake.h"

#include "mailgo/mail_clock.h"
#include "mailgo/mail_intake_lines.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "record/annotation.h"
#include "store/file_io.h"

#include <algorithm>

namespace {

// Offered for a new game when the mail has no settings line.
constexpr double kUsualKomi = 6.5;

// Sets the busy flag for the length of an intake.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag on every way out, so that an early return cannot block later intakes.
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

int findGameByName(GAME_LIST& games, const std::u16string& name)
{
    // Starts at 1, as an open game has a number of at least 1. The name must match exactly, and of
    // two games with the same name the first is taken.
    for (int n = 1; n < games.gameCount; ++n) {
        const GAME_ID_INFO* game = getGameInfo(games, n, false);
        if (game && game->gameName == name) return n;
    }
    return -1;
}

bool isBlankLine(std::u16string_view line)
{
    size_t pos = 0;
    // Blank means that the first token already ends the line, which is also true of a line with a
    // single token.
    return nextMailToken(line, pos).endsLine;
}

// Finds the mail's game in the current group, or offers a new one. True when the
// game is open on the board; isNew tells which.
bool openMailGame(CMailGoDesk& desk, const MAIL_HEADER& header, bool english, MailSource source, bool& isNew)
{
    const int number = findGameByName(desk.games, header.gameName);
    isNew = number < 0;
    if (isNew) {
        // Emptied before the question is asked, so that a declined game is not offered again by
        // the next clipboard check.
        if (source == MailSource::Clipboard) platform().setClipboardText(u"");
        MAIL_NEW_GAME proposal;
        proposal.name = header.gameName;
        proposal.english = english;
        proposal.komi = kUsualKomi;
        if (header.settings) {
            proposal.white = header.settings->white;
            proposal.black = header.settings->black;
            // A handicap outside 0 to 9 in the mail is brought into that range before the user
            // sees the proposal.
            proposal.handicap = std::clamp(header.settings->handicap, 0, 9);
            proposal.komi = header.settings->komi;
            proposal.boardSize = header.settings->boardSize;
        }
        return desk.confirmNewGame(proposal) && desk.createGame(proposal);
    }
    // The list and the board must both name this game; otherwise it is loaded again.
    if (number == desk.games.currentGame && desk.board.currentGameNumber == number) return true;
    desk.resetOtherRecords();
    if (!desk.openGame(number)) {
        showIntakeMessage(14023);
        return false;
    }
    return true;
}

}  // namespace

MAIL_INTAKE_RESULT takeInMailText(CMailGoDesk& desk, std::u16string_view text, MailSource source, bool automatic)
{
    MAIL_INTAKE_RESULT none;
    if (desk.session.intakeBusy) return none;
    // Set here and not in takeInMoveMail, whose call would otherwise be turned away by the test
    // above.
    BusyGuard busy(desk.session.intakeBusy);
    if (!text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
    if (looksLikeSgf(text)) return none;

    const std::vector<std::u16string_view> lines = splitMailLines(text);
    const MAIL_HEADING_RULES rules = mailHeadingRules(desk.settings.mailTitlePattern.value_or(u""));
    const MAIL_HEADER header = readMailHeader(lines, rules);
    if (!header.found) {
        if (!desk.session.suppressMessages) showIntakeMessage(14022);
        none.errorId = 14022;
        return none;
    }
    // nextLine is the line after the heading and, if present, the settings line. With the heading
    // at index 0 and settings at 1 it is 2, so going back 2 finds the heading again.
    const bool english = startsWithWord(lines[header.nextLine - (header.settings ? 2 : 1)], u"[GAME]");
    bool isNew = false;
    if (!openMailGame(desk, header, english, source, isNew)) return none;

    MailLineIntake intake{desk, source, automatic, {}};
    intake.result.ran = true;
    intake.newGame = isNew;
    intake.target = desk.board.mainRecord;
    size_t next = header.nextLine;
    // A heading alone on its line (no number) is one token, yet no blank line.
    while (next < lines.size() && isBlankLine(lines[next]) &&
           (isNew || readStudyHeading(lines[next]).heading == MailStudyHeading::None))
        ++next;
    // A game just created has no moves that a study could start from, so its lines go to the main
    // record.
    if (!isNew && next < lines.size()) {
        const MAIL_STUDY heading = readStudyHeading(lines[next]);
        if (heading.heading != MailStudyHeading::None) {
            const auto studyLines = readMoveLines(lines, next + 1, platform().isJapaneseInterface());
            // The same study mail once more files no second copy of the line.
            if (intake.knownStudy(heading, studyLines)) return intake.result;
            // Both returns leave before any move is taken and before finish runs.
            if (!intake.openStudyLine(heading)) return intake.result;
            ++next;
        }
    }
    intake.takeMoveLines(readMoveLines(lines, next, platform().isJapaneseInterface()));
    if (intake.study && !intake.result.received) {
        // Nothing arrived for the new line: it does not stay as an empty variation.
        if (KIFU_REC* link = intake.main().getBranchLinkOfSlot(intake.target->slotInParent))
            intake.main().deleteKifuRecord(link);
        intake.main().deleteChildRecord(intake.target);
        intake.target = desk.board.mainRecord;
        intake.study = false;
    }
    // A received line is a new variation like one played on the board: its link
    // carries the line's first comment.
    if (intake.study) applyProblemMarkers(intake.main(), nullptr);
    intake.finish();
    return intake.result;
}

std::u16string decodeMailFile(std::string_view bytes)
{
    auto utf16 = [&](size_t from, bool bigEndian) {
        std::u16string text;
        // Takes two bytes at a time; an odd byte at the end is dropped. The bytes 41 00 give "A"
        // in little-endian order.
        for (size_t i = from; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
        }
        return text;
    };
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return utf16(2, false);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF)
        return utf16(2, true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return utf8ToUtf16(bytes.substr(3));
    // Latin text in UTF-16 without a mark has zero bytes yet can pass as valid UTF-8, so validity
    // alone would misread it. What fails this test is read as little-endian UTF-16.
    if (bytes.find('\0') == std::string_view::npos && isValidUtf8(bytes)) return utf8ToUtf16(bytes);
    return utf16(0, false);
}

MAIL_INTAKE_RESULT takeInMoveMail(CMailGoDesk& desk, MailSource source, const std::u16string& path, bool automatic)
{
    MAIL_INTAKE_RESULT none;
    if (desk.session.intakeBusy) return none;
    if (!checkUnsentMove(desk.board)) {
        // The user chose to stop, so the mail is dropped from the clipboard and does not raise the
        // question again at the next check.
        if (source == MailSource::Clipboard) platform().setClipboardText(u"");
        return none;
    }
    desk.showStatus(u"");
    std::u16string text;
    if (source == MailSource::Clipboard) {
        if (!platform().getClipboardText(text)) {
            if (!desk.session.suppressMessages) showIntakeMessage(14020);
            // The error is reported to the caller even when the message is suppressed.
            none.errorId = 14020;
            return none;
        }
        // The clipboard check then does not fire on the same text again.
        if (automatic) {
            desk.session.lastSentText = text;
            // With 0 the text stays on the clipboard, since checkClipboardForMail counts down from
            // positive values alone.
            desk.session.lastSentCountdown = 0;
        }
    } else {
        std::vector<uint8_t> bytes;
        // An unreadable file gives the empty result, with neither a message nor an error number.
        if (!readFileBytes(path, bytes)) return none;
        text = decodeMailFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return takeInMailText(desk, text, source, automatic);
}

bool checkClipboardForMail(CMailGoDesk& desk)
{
    if (desk.session.intakeBusy || desk.settings.autoMailIntake == 0 || !desk.board.isMainBoard ||
        desk.board.workingMode != kModeMailGo)
        return false;
    std::u16string text;
    if (!platform().getClipboardText(text) || text.empty()) return false;
    if (text == desk.session.lastSentText) {
        // From a countdown of 3, the third check that still finds the text empties the clipboard.
        // If other text has replaced it, nothing is counted or cleared.
        if (desk.session.lastSentCountdown > 0 && --desk.session.lastSentCountdown == 0)
            platform().setClipboardText(u"");
        return false;
    }
    if (looksLikeSgf(text)) return false;
    const MAIL_HEADING_RULES rules = mailHeadingRules(desk.settings.mailTitlePattern.value_or(u""));
    // The heading may stand on any line, so text before it does not hide a mail. The rules are the
    // ones takeInMailText uses.
    for (std::u16string_view line : splitMailLines(text))
        if (mailHeadingKind(line, rules) != MailHeadingKind::None) return true;
    return false;
}
