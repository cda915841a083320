// The help data of the program: the contents file kept open, its index (read from
// "HelpIndex.dat" or built and written there), and the browsing of its topics.
#pragma once

#include "shell/help_contents.h"
#include "shell/help_topic.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr char16_t kHelpContentsScrambled[] = u"HelpContents.dat";
inline constexpr char16_t kHelpContentsText[] = u"HelpContents.txt";
inline constexpr char16_t kHelpIndexFile[] = u"HelpIndex.dat";

// The creation time of a file as a Windows file time; 0 when unknown.
using FileTimeOf = std::function<uint64_t(const std::u16string& path)>;

class CHelpData {
public:
    // Opens the contents in programFolder and its index at indexPath. Every failure
    // shows its notice titled "ヘルプ" and leaves help unavailable (false).
    bool open(const std::u16string& programFolder, const std::u16string& indexPath, const FileTimeOf& creationTime);
    bool isOpen() const { return open_; }
    // True when the index was built from the contents rather than read.
    bool indexBuilt() const { return built_; }
    const HELP_INDEX_TABLE& index() const { return index_; }
    const std::u16string& contentsPath() const { return path_; }
    std::u16string body(int entry);
    std::u16string_view title(int entry) const;

private:
    bool loadIndex(const std::u16string& indexPath);
    bool buildIndex(const std::u16string& indexPath);

    CHelpContentsFile file_;
    HELP_INDEX_TABLE index_;
    std::u16string path_;
    bool open_ = false;
    bool built_ = false;
};

// What the help window shows, decided without the window.
struct HELP_VIEW {
    int entry = -1;  // -1: the contents
    std::u16string title;
    std::u16string text;
    std::vector<HELP_COMMAND_BUTTON> buttons;
    HelpLinkKind link = HelpLinkKind::None;
    std::u16string linkCaption;
    std::u16string linkWord;
    bool canGoBack = false;     // "←"
    bool canGoForward = false;  // "→"
    bool canPrevious = false;   // "戻る"
    bool canNext = false;       // "次へ"
    bool contentsEnabled = false;
    bool treeShown = true;
    std::u16string contentsCaption;
};

class CHelpBrowser {
public:
    explicit CHelpBrowser(CHelpData& data) : data_(data) {}
    // Shows the topic for (context, topic), or the contents when there is none.
    void show(int context, int topic);
    void showEntry(int entry);
    void showContents();
    void goBack();
    void goForward();
    void previous();
    void next();
    void toggleTree();
    // The link button: a topic link is shown here; a support-site link gives the
    // address to open, or nothing (with a notice) when it is not a web address.
    std::optional<std::u16string> followLink(std::u16string_view siteBase, std::u16string_view pathWord);
    const HELP_VIEW& view() const { return view_; }

private:
    void display(int entry, bool record);
    void refreshEnabling();

    CHelpData& data_;
    HELP_VIEW view_;
    std::vector<int> history_;
    size_t historyAt_ = 0;  // one past the shown entry
};
