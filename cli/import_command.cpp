// morivo-cli import: record files (or a text as the clipboard would hold it) into a
// data store, answering the import dialog from the options.
#include "cli/cli_store.h"
#include "cli/command.h"
#include "formats/record_import.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/file_io.h"

#include <cstdio>
#include <optional>

namespace {

struct IMPORT_ARGS {
    std::string dataRoot;
    int groupChoice = kImportGroupAuto;
    ImportChoice choice = ImportChoice::New;
    // Empty leaves the dialog's own name in place.
    std::optional<std::string> name;
    bool merge = false;
    std::vector<std::string> files;
    std::optional<std::string> clipboardFile;
};

// The dialog's answer for every record, as the options give it.
class CliImport : public CRecordImport {
public:
    CliImport(CIgoBoardBase& b, CLI_STORE& s, const IMPORT_ARGS& a)
        : CRecordImport(b, s.settings, s.groups, s.games, s.members), args(a)
    {
    }
    // A reference, not a copy: the options must outlive the importer, as they do in runImport,
    // where they are declared first.
    const IMPORT_ARGS& args;

    void askImportChoice(IMPORT_DIALOG& dialog) override
    {
        dialog.choice = args.choice;
        dialog.groupChoice = args.groupChoice;
        dialog.merge = args.merge;
        // With --name, each record the dialog is asked about gets the same typed name.
        if (args.name) dialog.typedName = utf8ToUtf16(*args.name);
        // The dialog offers overwriting only for a game of the current group; here the
        // reader looks in the target group and adds a new game when it has none.
        dialog.overwriteEnabled = true;
    }
};

// Anything that does not start with "--" is taken as a file, in the order given. A value option at
// the very end has no value and is rejected as unknown.
bool parseImportArgs(const CliArgs& args, IMPORT_ARGS& out)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--data" && hasValue) out.dataRoot = args[++i];
        else if (a == "--group" && hasValue) {
            const std::string& g = args[++i];
            if (g == "auto") out.groupChoice = kImportGroupAuto;
            else if (g == "current") out.groupChoice = kImportGroupCurrent;
            else if (!readCliNumber(g, 0, kGroupSlots - 1, out.groupChoice)) return false;
        } else if (a == "--mode" && hasValue) {
            const std::string& m = args[++i];
            if (m == "temporary") out.choice = ImportChoice::Temporary;
            else if (m == "overwrite") out.choice = ImportChoice::Overwrite;
            else if (m == "new") out.choice = ImportChoice::New;
            else return false;
        } else if (a == "--name" && hasValue) out.name = args[++i];
        else if (a == "--merge") out.merge = true;
        else if (a == "--clipboard-text" && hasValue) out.clipboardFile = args[++i];
        else if (a.rfind("--", 0) == 0) return false;
        else out.files.push_back(a);
    }
    // Exactly one source is required. With neither files nor a clipboard text both sides are true,
    // and with both given both are false, so equality rejects the two cases.
    if (out.dataRoot.empty() || out.files.empty() == !out.clipboardFile) return false;
    // The temporary game is offered only for the current group.
    return out.choice != ImportChoice::Temporary || out.groupChoice == kImportGroupCurrent;
}

// Makes a message fit one line of output: "a\r\nb" first becomes a and b with two spaces between
// them, then the loop drops one space at a time until no pair is left.
std::string oneLine(std::u16string text)
{
    for (char16_t& c : text)
        if (c == u'\r' || c == u'\n') c = u' ';
    std::string s = utf16ToUtf8(text);
    for (size_t at; (at = s.find("  ")) != std::string::npos;) s.erase(at, 1);
    return s;
}

int runImport(const CliArgs& rawArgs)
{
    IMPORT_ARGS args;
    if (!parseImportArgs(rawArgs, args)) return printUsage();
    std::optional<std::u16string> clipboard;
    if (args.clipboardFile) {
        std::vector<uint8_t> bytes;
        // Read before the store is opened, so an unreadable text ends the command without touching
        // the data.
        if (!readFileBytes(utf8ToUtf16(*args.clipboardFile), bytes)) {
            std::fprintf(stderr, "morivo-cli: cannot read %s\n", args.clipboardFile->c_str());
            return 1;
        }
        clipboard = utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    CLI_STORE store;
    // No group is passed, because --group names the target of the import and may be a word. The
    // board's mode below therefore comes from the group the store has open.
    if (!openCliStore(args.dataRoot, -1, store)) return 1;
    // The clipboard must be filled before importRecords runs. The cast to a reference throws on
    // another platform object; main installs a HostPlatform.
    if (clipboard) dynamic_cast<HostPlatform&>(platform()).clipboard = *clipboard;
    CIgoBoardBase board;
    board.createMainRecord();
    board.workingMode = modeOfGroup(store.groups, store.games.groupNumber);
    CliImport import(board, store, args);

    std::vector<std::u16string> paths;
    // For a clipboard text this list stays empty, and importRecords is called with no paths.
    for (const std::string& f : args.files) paths.push_back(utf8ToUtf16(f));
    import.importRecords(paths);

    // Outcomes are matched to names by position, so a clipboard import needs its file name as the
    // single entry.
    const std::vector<std::string> shown = args.clipboardFile ? std::vector{*args.clipboardFile} : args.files;
    bool skipped = false;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The import may stop early: with three files and one outcome, the second and third are
        // reported as skipped.
        if (i >= import.outcomes.size()) {
            std::printf("skipped %s: the import ended before it\n", shown[i].c_str());
            skipped = true;
            continue;
        }
        const IMPORT_OUTCOME& o = import.outcomes[i];
        if (o.imported) {
            std::printf("imported %s group %d game %d name %s\n", shown[i].c_str(), o.group, o.game,
                        utf16ToUtf8(o.name).c_str());
        } else {
            std::printf("skipped %s: %s\n", shown[i].c_str(), oneLine(o.message).c_str());
            skipped = true;
        }
    }
    // One skipped record is enough for exit code 1, even when others were imported.
    return skipped ? 1 : 0;
}

const CliCommand command("import",
                         "import --data DIR [--group auto|current|N] [--mode temporary|overwrite|new] [--name NAME] "
                         "[--merge] (FILE... | --clipboard-text FILE)",
                         runImport);

}  // namespace
