// morivo-cli results: the result log of a data folder (add, list, csv).
#include "cli/cli_options.h"
#include "cli/command.h"
#include "platform/host/host_platform.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/result_csv.h"
#include "store/result_entry_form.h"
#include "store/result_files.h"
#include "store/result_list_view.h"
#include "store/results_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Carries out one of three subcommands on the results of a named group. runResults picks the
// function by the first word and hands it the parsed options. Each function checks the options it
// needs, points the host platform at the data folder through useDataRoot, then loads the group
// table and the result list of one slot. Adding fills an entry form, has checkResultEntry judge it
// and saves list and table, while the other two print or export what was loaded. Wrong usage ends
// in printUsage, other failures return 1.
HostPlatform* useDataRoot(const std::string& root)
{
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host)
        return nullptr;
    host->dataRoot = utf8ToUtf16(root);
    // The error_code overload reports a failure through ec instead of throwing, and a folder that
    // already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(host->dataRoot), ec);
    return host;
}

// Checks each field against its range and leaves date as it was on false. The trailing %c catches
// leftovers: 2024-03-05 fills three fields and passes, 2024-03-05x fills four and is refused.
bool readDate(const std::string& text, PACKED_DATE& date)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 || d < 1 || d > 31 ||
        y < 1)
        return false;
    // %4d takes at most four characters, so the year stays below 10000 and fits int16_t.
    date = {static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<uint8_t>(d), 0};
    return true;
}

// Both low and high are allowed values. Empty text needs its own test, because strtol would stop
// at the terminator and return 0 for it; a number too large for long comes back clamped and fails
// the range test.
bool readInteger(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Komi in points, to the komi list's tenths.
bool readKomi(const std::string& text, int& tenths)
{
    char* end = nullptr;
    const double k = std::strtod(text.c_str(), &end);
    // strtod also reads words such as nan, and a NaN would pass the size test because comparisons
    // with it are false, hence isfinite.
    if (text.empty() || *end != 0 || !std::isfinite(k) || std::fabs(k) > 1000)
        return false;
    // Rounds instead of cutting, so 6.5 gives 65 and a product just below a whole number does not
    // lose a tenth.
    tenths = static_cast<int>(std::lround(k * 10));
    return true;
}

// "B+6.5", "W+R", "B+T", "Draw": the winner and status buttons and the points box.
bool readResult(const std::string& text, RESULT_ENTRY_FORM& form)
{
    // A draw sets the winner alone; status and points keep what the form started with.
    if (text == "Draw") {
        form.winner = kResultDraw;
        return true;
    }
    // The length test comes first so that both characters exist. Letters count as typed, so "b+3"
    // is refused.
    if (text.size() < 2 || (text[0] != 'B' && text[0] != 'W') || text[1] != '+')
        return false;
    form.winner = text[0] == 'B' ? kResultBlackWins : kResultWhiteWins;
    const std::string rest = text.substr(2);
    // Whatever is neither R nor T counts as points: "B+6.5" becomes Counted with the text "6.5",
    // which is passed on without being read as a number here.
    form.status = rest == "R" ? WinStatus::Resignation : rest == "T" ? WinStatus::OnTime : WinStatus::Counted;
    if (form.status == WinStatus::Counted)
        form.pointsText = utf8ToUtf16(rest);
    return true;
}

// Local date from the platform's clock; runAdd takes it as the start date when --date is not
// given.
PACKED_DATE today()
{
    const DATE_TIME now = platform().localNow();
    return {static_cast<int16_t>(now.year), static_cast<int16_t>(now.month), static_cast<uint8_t>(now.day), 0};
}

// Both add and list print through here, so a new entry is echoed in the same tab-separated columns
// that list shows.
void printRow(const RESULT_ENTRY& e)
{
    const RESULT_ROW row = resultRow(e);
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", utf16ToUtf8(row.date).c_str(), utf16ToUtf8(row.gameName).c_str(),
                utf16ToUtf8(row.black).c_str(), utf16ToUtf8(row.white).c_str(), utf16ToUtf8(row.terms).c_str(),
                utf16ToUtf8(row.result).c_str());
}

// Refusals go to stderr, which leaves stdout to the result rows.
void printRefusals(const std::vector<int>& messages)
{
    for (int id : messages)
        std::fprintf(stderr, "%s\n", utf16ToUtf8(loadTextCopy(id)).c_str());
}

// The group named name; -1 after a message when there is none.
int existingGroup(const RESULT_GROUP_TABLE& groups, const std::string& name)
{
    const int slot = findResultGroup(groups, utf8ToUtf16(name));
    if (slot < 0)
        std::fprintf(stderr, "morivo-cli: no result group %s\n", name.c_str());
    return slot;
}

// Nothing is saved before the entry has passed its check: options are read, the group and its list
// loaded and the form judged, and then a missing group is added and both files are written.
int runAdd(const CLI_OPTIONS& o)
{
    const auto data = o.value("--data"), group = o.value("--group");
    const auto black = o.value("--black"), white = o.value("--white");
    if (!data || !group || !black || !white || !o.plain.empty())
        return printUsage();
    if (!useDataRoot(*data))
        return 1;
    RESULT_ENTRY_FORM form;
    form.blackName = utf8ToUtf16(*black);
    form.whiteName = utf8ToUtf16(*white);
    form.gameName = utf8ToUtf16(o.value("--name").value_or(""));
    form.place = utf8ToUtf16(o.value("--place").value_or(""));
    form.comment = utf8ToUtf16(o.value("--comment").value_or(""));
    form.startDate = today();
    if (auto d = o.value("--date"); d && !readDate(*d, form.startDate))
        return printUsage();
    // The start date has to be settled before it is copied: with --date 2024-03-02 and no --end,
    // both dates are that day.
    form.endDate = form.startDate;
    if (auto d = o.value("--end"); d && !readDate(*d, form.endDate))
        return printUsage();
    if (auto h = o.value("--handicap"); h && !readInteger(*h, 0, 9, form.handicap))
        return printUsage();
    if (auto k = o.value("--komi"); k && !readKomi(*k, form.komiTenths))
        return printUsage();
    if (auto r = o.value("--result"); r && !readResult(*r, form))
        return printUsage();

    RESULT_GROUP_TABLE groups;
    if (!loadResultGroups(groups))
        return 1;
    // A negative slot means the group does not exist yet. The check then runs against an empty
    // list, and the group is added further down.
    int slot = findResultGroup(groups, utf8ToUtf16(*group));
    RESULT_LIST list;
    if (slot >= 0 && !loadResultList(slot, list))
        return 1;
    RESULT_ENTRY_CHECK check = checkResultEntry(form, list, -1, false);
    if (check.outcome == EntryCheck::AskDuplicate) {
        // A script cannot answer; the same game is not entered twice.
        printRefusals({kTextDuplicateResult});
        return 1;
    }
    if (check.outcome != EntryCheck::Accepted) {
        printRefusals(check.messages);
        return 1;
    }
    // The assignment in the condition runs just for a missing group; past this line slot is a
    // usable index either way.
    if (slot < 0 && (slot = addResultGroup(groups, utf8ToUtf16(*group))) < 0)
        return 1;
    const int entrySlot = addResultEntry(list, check.entry);
    if (entrySlot < 0)
        return 1;
    // The group table holds its own count of the list's slots, so it must be brought up to date
    // before the two are saved.
    groups.slots[slot]->slotCount = static_cast<int16_t>(list.slots.size());
    // The list is written first; if that fails, || skips the table.
    if (!saveResultList(slot, list) || !saveResultGroups(groups)) {
        std::fprintf(stderr, "morivo-cli: cannot write the result files\n");
        return 1;
    }
    printRow(*list.slots[entrySlot]);
    return 0;
}

int runList(const CLI_OPTIONS& o)
{
    const auto data = o.value("--data"), group = o.value("--group");
    if (!data || !group || !o.plain.empty())
        return printUsage();
    if (!useDataRoot(*data))
        return 1;
    RESULT_GROUP_TABLE groups;
    RESULT_LIST list;
    int slot = -1;
    // The order matters: || stops at the first failure, so existingGroup gets a loaded table and
    // loadResultList a slot that is not negative.
    if (!loadResultGroups(groups) || (slot = existingGroup(groups, *group)) < 0 || !loadResultList(slot, list))
        return 1;
    const std::u16string player = utf8ToUtf16(o.value("--player").value_or(""));
    const std::vector<int> shown = shownResultSlots(list, player);
    for (int s : shown)
        printRow(*list.slots[s]);
    // Counts over the same slots as the rows above, so the closing line agrees with them when
    // --player narrows the list.
    const RESULT_TOTALS totals = resultTotals(list, shown, player);
    std::printf("%s%d\t%s%d\t%s%d\n", utf16ToUtf8(loadTextCopy(kTextWinsLabel)).c_str(), totals.wins,
                utf16ToUtf8(loadTextCopy(kTextLossesLabel)).c_str(), totals.losses,
                utf16ToUtf8(loadTextCopy(kTextDrawsLabel)).c_str(), totals.draws);
    return 0;
}

int runCsv(const CLI_OPTIONS& o)
{
    const auto data = o.value("--data"), group = o.value("--group");
    // The one plain word is the output path; none or several are refused.
    if (!data || !group || o.plain.size() != 1)
        return printUsage();
    if (!useDataRoot(*data))
        return 1;
    RESULT_GROUP_TABLE groups;
    RESULT_LIST list;
    int slot = -1;
    if (!loadResultGroups(groups) || (slot = existingGroup(groups, *group)) < 0 || !loadResultList(slot, list))
        return 1;
    const std::u16string out = utf8ToUtf16(o.plain[0]);
    // There is no --player here, so the slots are chosen without a player filter.
    if (!exportResultCsv(out, groups.slots[slot]->name, list, shownResultSlots(list))) {
        std::fprintf(stderr, "morivo-cli: cannot write %s\n", o.plain[0].c_str());
        return 1;
    }
    std::printf("%s\n", utf16ToUtf8(csvDoneText(out)).c_str());
    return 0;
}

int runResults(const CliArgs& args)
{
    if (args.empty())
        return printUsage();
    // Starts with the options all three subcommands share, and the chosen one adds its own, so
    // --komi is a value option for add but not for list.
    std::set<std::string> values{"--data", "--group"};
    int (*run)(const CLI_OPTIONS&) = nullptr;
    if (args[0] == "add") {
        values.insert({"--black", "--white", "--date", "--end", "--handicap", "--komi", "--result", "--name",
                       "--place", "--comment"});
        run = runAdd;
    } else if (args[0] == "list") {
        values.insert("--player");
        run = runList;
    } else if (args[0] == "csv") {
        run = runCsv;
    }
    CLI_OPTIONS o;
    // An unknown subcommand leaves run null and is caught before any parsing. Parsing starts at 1
    // to step over the subcommand word.
    if (!run || !parseCliOptions(args, 1, values, {}, o))
        return printUsage();
    return run(o);
}

const CliCommand command("results",
                         "results add --data DIR --group R --black NAME --white NAME [--date YYYY-MM-DD]"
                         " [--end YYYY-MM-DD] [--handicap H] [--komi K] [--result B+6.5|W+R|B+T|Draw|...]"
                         " [--name NAME] [--place P] [--comment TEXT]\n"
                         "  morivo-cli results list --data DIR --group R [--player NAME]\n"
                         "  morivo-cli results csv --data DIR --group R OUT.csv",
                         runResults);

}  // namespace
