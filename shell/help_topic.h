// Finding a help topic, the chapter around it, and what a topic's body shows: its
// text, up to three command buttons and a link.
#pragma once

#include "shell/help_contents.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMaxHelpCommandButtons = 3;

// The entry for (context, topic, sub-entry), or -1 (the contents are shown then).
// A negative topic asks for the context entry itself.
int findHelpEntry(const HELP_INDEX_TABLE& index, int context, int topic, int subEntry = -1);
// The entry a "?>" link names: the context of that number, else the first topic.
int findHelpEntryByNumber(const HELP_INDEX_TABLE& index, int number);

// The chapter of an entry: the context before it and its topics, up to the next
// context. Navigation walks its tree topics (levels 1-6).
struct HELP_CHAPTER {
    int first = -1;
    int last = -1;  // inclusive
};
HELP_CHAPTER helpChapterOf(const HELP_INDEX_TABLE& index, int entry);
int previousHelpTopic(const HELP_INDEX_TABLE& index, const HELP_CHAPTER& chapter, int entry);
int nextHelpTopic(const HELP_INDEX_TABLE& index, const HELP_CHAPTER& chapter, int entry);
int helpChapterTopicCount(const HELP_INDEX_TABLE& index, const HELP_CHAPTER& chapter);

struct HELP_COMMAND_BUTTON {
    std::u16string caption;
    int command = 0;
};

enum class HelpLinkKind { None, SupportSite, Topic };

struct HELP_BODY {
    std::u16string text;  // lines joined by CR LF, up to the first command or link line
    std::vector<HELP_COMMAND_BUTTON> buttons;
    HelpLinkKind link = HelpLinkKind::None;
    std::u16string linkWord;
    std::optional<std::u16string> commandError;  // the command text of a malformed list
};

HELP_BODY parseHelpBody(std::u16string_view body);

// The base address followed by the link word, its first "$APL" replaced by the path word.
std::u16string supportSiteAddress(std::u16string_view base, std::u16string_view pathWord,
                                  std::u16string_view linkWord);
// Only http and https addresses are handed to the shell.
bool isWebAddress(std::u16string_view address);
