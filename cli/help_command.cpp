// morivo-cli help: the help contents in both forms, their index and a topic as the
// help window shows it.
#include "cli/command.h"
#include "platform/utf.h"
#include "shell/help_data.h"
#include "shell/help_scramble.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/safe_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr char kUsage[] = "help pack TEXT OUT | help unpack DAT OUT | help index FOLDER [INDEX] | "
                          "help show FOLDER CONTEXT [TOPIC] [INDEX]";

std::u16string u16(const std::string& s) { return utf8ToUtf16(s); }
std::string u8(std::u16string_view s) { return utf16ToUtf8(s); }

// Nine characters at most keep the value within int. A text such as "-" passes the character test
// but makes stoi throw, which also gives an empty result.
std::optional<int> number(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
    try {
        return std::stoi(text);
    } catch (...) {
        return std::nullopt;
    }
}

// The file's last write, standing in for its creation time on this system.
uint64_t fileTimeOf(const std::u16string& path)
{
    // The error code form does not throw; a file whose time cannot be read counts as 0. The ticks
    // use the file clock's own epoch, so they are not calendar times.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(std::filesystem::path(path), error);
    return error ? 0 : static_cast<uint64_t>(time.time_since_epoch().count());
}

// pack: the text form to the scrambled form; unpack the other way.
int convert(const CliArgs& args, bool pack)
{
    // The sub-command word is still in args, so three means pack or unpack, the input and the
    // output.
    if (args.size() != 3) return printUsage();
    std::vector<uint8_t> bytes;
    if (!readFileBytes(u16(args[1]), bytes)) {
        std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
        return 1;
    }
    // Only the start of the file is needed for the header, and a file shorter than the buffer is
    // passed whole.
    const HELP_HEADER header = readHelpHeader(std::span(bytes).first(std::min(bytes.size(), kHelpBufferBytes)));
    // Packing refuses a file that is already scrambled and unpacking refuses plain text: both are
    // the case where the two flags are equal.
    if (header.error != HelpHeaderError::None || header.scrambled == pack) {
        std::fprintf(stderr, "%s is not a help contents file in the %s form\n", args[1].c_str(),
                     pack ? "text" : "scrambled");
        return 1;
    }
    // The same call serves both directions, so the check above is what keeps pack from undoing an
    // earlier pack.
    scrambleHelpBytes(bytes, 0);
    if (!writeFileSafely(u16(args[2]), bytes)) {
        std::fprintf(stderr, "cannot write %s\n", args[2].c_str());
        return 1;
    }
    return 0;
}

bool openData(CHelpData& data, const std::string& folder, const std::optional<std::string>& index)
{
    // A given index path is used as it stands and is not joined to the folder.
    const std::u16string indexPath = index ? u16(*index) : joinPath(u16(folder), kHelpIndexFile);
    return data.open(u16(folder), indexPath, fileTimeOf);
}

int listIndex(const CliArgs& args)
{
    if (args.size() < 2 || args.size() > 3) return printUsage();
    CHelpData data;
    if (!openData(data, args[1], args.size() == 3 ? std::optional(args[2]) : std::nullopt)) return 1;
    const HELP_INDEX_TABLE& index = data.index();
    std::printf("release %u entries %zu %s\n", index.release, index.entries.size(), data.indexBuilt() ? "built" : "read");
    for (const HELP_INDEX_ENTRY& e : index.entries)
        std::printf("%u\t%u\t%d\t%u\t%u\t%s\n", e.index, e.level, e.topic, e.bodyPosition, e.bodyLength,
                    u8(helpTitle(index, e)).c_str());
    return 0;
}

int showTopic(const CliArgs& args)
{
    // Counted with the word show, INDEX is the fifth argument, so it can be given only together
    // with TOPIC; a TOPIC of -1 fills the place.
    if (args.size() < 3 || args.size() > 5) return printUsage();
    const auto context = number(args[2]);
    // An omitted topic becomes -1, because an empty result already means malformed text.
    const auto topic = args.size() >= 4 ? number(args[3]) : std::optional(-1);
    if (!context || !topic) return printUsage();
    CHelpData data;
    if (!openData(data, args[1], args.size() == 5 ? std::optional(args[4]) : std::nullopt)) return 1;
    // With both numbers negative there is nothing to look for, so the search is skipped and entry
    // stays -1.
    const int entry = *context < 0 && *topic < 0 ? -1 : findHelpEntry(data.index(), *context, *topic);
    if (entry < 0) {
        std::fprintf(stderr, "no topic for %d %d: the contents are shown\n", *context, *topic);
        return 1;
    }
    CHelpBrowser browser(data);
    browser.showEntry(entry);
    const HELP_VIEW& view = browser.view();
    std::printf("%s\n", u8(view.title).c_str());
    std::u16string text = view.text;
    // Without the carriage returns a CR LF pair prints as a single line feed.
    std::erase(text, u'\r');
    std::printf("%s\n", u8(text).c_str());
    for (const HELP_COMMAND_BUTTON& b : view.buttons) std::printf("button\t%s\t%d\n", u8(b.caption).c_str(), b.command);
    if (view.link != HelpLinkKind::None)
        std::printf("link\t%s\t%s\n", view.link == HelpLinkKind::SupportSite ? "support" : "topic", u8(view.linkWord).c_str());
    return 0;
}

// main has already removed the word help, so args[0] is the sub-command, and it is passed on with
// the rest.
int helpCommand(const CliArgs& args)
{
    if (args.empty()) return printUsage();
    if (args[0] == "pack") return convert(args, true);
    if (args[0] == "unpack") return convert(args, false);
    if (args[0] == "index") return listIndex(args);
    if (args[0] == "show") return showTopic(args);
    return printUsage();
}

// Constructing this object at start-up enters the command in the table that main searches.
const CliCommand registration("help", kUsage, helpCommand);

}  // namespace
