// The rules check of a mail's new moves: each is tried on the position it is played
// on, as a click on the board would be, before anything of the mail is stored.
#include "mailgo/mail_intake_lines.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"

namespace {

constexpr int kTitleIntake = 14021;
constexpr int kRefusedMoveText = 14033;
constexpr int kOccupiedPointText = 11605;

// A board that shows the main line up to and including move lastKept.
void setUpTrial(CIgoBoardBase& trial, const CIgoBoardBase& board, const CKifuRecord& main, int lastKept)
{
    trial.setBoardSize(board.isSmallBoard);
    trial.createMainRecord();
    CKifuRecord& line = *trial.mainRecord;
    line.handicapCount = main.handicapCount;
    line.setupCount = main.setupCount;
    line.numberOffset = main.numberOffset;
    line.keepFirstEntry = main.keepFirstEntry;
    for (int i = 0; i < main.getEntryCount(); ++i) {
        const KIFU_REC& e = *main.entryAt(i);
        if (e.number > lastKept) break;
        if (e.kind != KIFU_LINK) line.appendKifuRecord(e);
    }
    trial.handicapCount = main.handicapCount;
    trial.numberOffset = main.numberOffset;
    trial.rebuildPosition(false);
}

}  // namespace

bool MailLineIntake::refusedByRules(const std::vector<MAIL_RECEIVED_LINE>& lines)
{
    for (const MAIL_RECEIVED_LINE& line : lines)
        if (line.handicapStone) return false;  // a set of handicap stones has checks of its own
    const int shift = handicapGame() ? 1 : 0;
    const int firstNew = target->getLastNumber() + 1;
    CIgoBoardBase trial;
    setUpTrial(trial, desk.board, main(), firstNew - 1);
    int previous = previousNumber;
    for (const MAIL_RECEIVED_LINE& line : lines) {
        const int number = line.number + shift;
        // The reading itself stops at a wrong line; the rules never see what follows it.
        if (line.errorId != 0 || number <= previous || number > trial.mainRecord->getLastNumber() + 1) return false;
        if (!line.pass && !desk.board.isOnBoard(line.x, line.y)) return false;
        previous = number;
        if (number < firstNew) {
            const KIFU_REC* existing = moveEntryOf(*target, number);
            if (!existing || existing->x != line.x || existing->y != line.y) return false;
            continue;
        }
        if (!line.pass) {
            if (const int refusal = trial.ruleRefusalAt(line.x, line.y, number)) {
                const std::u16string rule =
                    refusal == kOccupiedPointText
                        ? formatText(loadTextCopy(kOccupiedPointText), number + main().numberOffset, line.x + 1, line.y + 1)
                        : loadTextCopy(refusal);
                result.error = true;
                result.errorId = refusal;
                showNotice(loadTextCopy(kRefusedMoveText), loadTextCopy(kTitleIntake), rule, line.quoted);
                return true;
            }
        }
        const uint8_t kind = line.pass ? KIFU_PASS : (number % 2 == 1 ? KIFU_BLACK : KIFU_WHITE);
        trial.mainRecord->appendKifuRecord(makeKifuEntry(kind, number, line.x, line.y));
        trial.rebuildPosition(false);
    }
    return false;
}
