/*
 * Opens the help contents, obtains an index for them and turns index entries into the view a help
 * window displays. CHelpData::open must succeed before body() returns text; it judges the header
 * from the raw first block, then reuses the stored index or builds and writes a new one.
 * CHelpBrowser resolves navigation to an entry number and passes it to display(), which fills
 * view_, updates the history and ends in refreshEnabling(). The history holds entry numbers, and
 * historyAt_ separates what going back reaches from what going forward reaches.
 */
#include "shell/help_data.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "resources/resource.h"
#include "shell/help_index_file.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/safe_file.h"

namespace {

void notice(int textId)
{
    showNotice(loadTextCopy(textId), loadTextCopy(IDS_HELP_TITLE));
}

template <class A>
void notice(int textId, const A& arg)
{
    showNotice(loadTextCopy(textId), loadTextCopy(IDS_HELP_TITLE), arg);
}

}  // namespace

bool CHelpData::open(const std::u16string& programFolder, const std::u16string& indexPath,
                     const FileTimeOf& creationTime)
{
    open_ = false;
    path_ = joinPath(programFolder, kHelpContentsScrambled);
    if (!file_.open(path_)) {
        const std::u16string textPath = joinPath(programFolder, kHelpContentsText);
        // The plain text file is only a fallback. If it cannot be opened either, the notice names
        // the scrambled file, since path_ still holds that path.
        if (!file_.open(textPath)) {
            notice(IDS_HELP_NO_DATA_FILE, path_);
            return false;
        }
        path_ = textPath;
    }
    std::vector<uint8_t> first(kHelpBufferBytes);
    // The header is judged on the bytes as stored, so descrambling stays off until the header
    // tells which form this is. A second open() could otherwise keep the earlier setting.
    file_.setScrambled(false);
    first.resize(file_.read(0, first));
    const HELP_HEADER header = readHelpHeader(first);
    if (header.error == HelpHeaderError::NotUnicode) {
        notice(IDS_HELP_NOT_UNICODE);
        return false;
    }
    if (header.error == HelpHeaderError::NoMagic) {
        notice(IDS_HELP_NO_MAGIC);
        return false;
    }
    file_.setScrambled(header.scrambled);
    const uint64_t time = creationTime ? creationTime(path_) : 0;
    // A stored index is reused only if it parses and both release and creation time match. Without
    // a creationTime function the time is 0, so an index stored with 0 then depends on the release
    // alone.
    if (loadIndex(indexPath) && index_.release == header.release && index_.fileTime == time) {
        built_ = false;
        open_ = true;
        return true;
    }
    // loadIndex may have left a well-formed but outdated index here, so building starts from an
    // empty table stamped with the values the next start will compare.
    index_ = HELP_INDEX_TABLE{};
    index_.release = header.release;
    index_.fileTime = time;
    open_ = buildIndex(indexPath);
    return open_;
}

bool CHelpData::loadIndex(const std::u16string& indexPath)
{
    std::vector<uint8_t> bytes;
    return readFileBytes(indexPath, bytes) && readHelpIndexBytes(bytes, file_.sizeChars(), index_);
}

bool CHelpData::buildIndex(const std::u16string& indexPath)
{
    built_ = true;
    const HELP_BUILD_RESULT result = buildHelpIndex(file_, index_);
    for (const std::u16string& number : result.badNumbers) notice(IDS_HELP_BAD_SYMBOL, number);
    switch (result.stop) {
    case HelpBuildStop::Damaged:
        notice(IDS_HELP_DAMAGED, static_cast<long long>(result.damagedAt));
        // Entries found before the damage are dropped, and returning false leaves open_ false. The
        // two full cases below keep the entries gathered so far and still write the index.
        index_.entries.clear();
        return false;
    case HelpBuildStop::TableFull: notice(IDS_HELP_TABLE_FULL, static_cast<int>(index_.entries.size())); break;
    case HelpBuildStop::TitlesFull: notice(IDS_HELP_TITLES_FULL); break;
    case HelpBuildStop::None: break;
    }
    // An index that cannot be written is built again at the next start.
    writeFileSafely(indexPath, helpIndexBytes(index_));
    return true;
}

std::u16string CHelpData::body(int entry)
{
    if (!open_ || entry < 0 || entry >= static_cast<int>(index_.entries.size())) return {};
    return readHelpBody(file_, index_.entries[static_cast<size_t>(entry)]);
}

std::u16string_view CHelpData::title(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(index_.entries.size())) return {};
    return helpTitle(index_, index_.entries[static_cast<size_t>(entry)]);
}

void CHelpBrowser::show(int context, int topic)
{
    const int entry = context < 0 && topic < 0 ? -1 : findHelpEntry(data_.index(), context, topic);
    if (entry < 0) showContents();
    else showEntry(entry);
}

void CHelpBrowser::showEntry(int entry)
{
    display(entry, true);
}

void CHelpBrowser::showContents()
{
    view_.treeShown = true;
    // A topic that is already shown stays, and only the tree appears.
    if (view_.entry < 0) {
        // Nothing shown yet: the first topic of the tree.
        const auto& entries = data_.index().entries;
        for (const HELP_INDEX_ENTRY& e : entries)
            if (e.level >= 1 && e.level <= 6) {
                display(e.index, true);
                return;
            }
    }
    refreshEnabling();
}

void CHelpBrowser::display(int entry, bool record)
{
    HELP_BODY body = parseHelpBody(data_.body(entry));
    // A context entry without a text of its own shows the first topic of its chapter.
    const HELP_INDEX_TABLE& index = data_.index();
    if (entry >= 0 && index.entries[static_cast<size_t>(entry)].level == 0 && body.text.empty() &&
        body.buttons.empty() && body.link == HelpLinkKind::None) {
        // If no tree topic follows in the chapter, the empty context entry itself is shown. The
        // replacement happens before recording, so the history holds the topic really shown.
        const int first = nextHelpTopic(index, helpChapterOf(index, entry), entry);
        if (first >= 0) {
            entry = first;
            body = parseHelpBody(data_.body(entry));
        }
    }
    view_.entry = entry;
    view_.title = std::u16string(data_.title(entry));
    if (body.commandError) showNotice(loadTextCopy(IDS_HELP_COMMAND_SYNTAX), loadTextCopy(IDS_HELP_TITLE), *body.commandError);
    view_.text = std::move(body.text);
    view_.buttons = std::move(body.buttons);
    view_.link = body.link;
    view_.linkWord = std::move(body.linkWord);
    view_.linkCaption = body.link == HelpLinkKind::SupportSite ? loadTextCopy(IDS_HELP_SUPPORT_LINK)
                        : body.link == HelpLinkKind::Topic     ? loadTextCopy(IDS_HELP_TOPIC_LINK)
                                                               : std::u16string();
    if (record) {
        // Showing something new drops the forward part: with history 3, 7, 9 and historyAt_ 2,
        // showing 5 gives 3, 7, 5 and historyAt_ 3. Showing 7 again adds nothing, but 9 is still
        // dropped.
        history_.resize(historyAt_);
        if (history_.empty() || history_.back() != entry) history_.push_back(entry);
        historyAt_ = history_.size();
    }
    refreshEnabling();
}

void CHelpBrowser::refreshEnabling()
{
    const HELP_INDEX_TABLE& index = data_.index();
    const HELP_CHAPTER chapter = helpChapterOf(index, view_.entry);
    view_.canGoBack = historyAt_ > 1;
    view_.canGoForward = historyAt_ < history_.size();
    view_.canPrevious = view_.entry >= 0 && previousHelpTopic(index, chapter, view_.entry) >= 0;
    view_.canNext = view_.entry >= 0 && nextHelpTopic(index, chapter, view_.entry) >= 0;
    view_.contentsEnabled = helpChapterTopicCount(index, chapter) > 2;
    view_.contentsCaption = loadTextCopy(view_.treeShown ? IDS_HELP_AUTO_BUTTON : IDS_HELP_CONTENTS_BUTTON);
}

void CHelpBrowser::goBack()
{
    if (historyAt_ <= 1) return;
    --historyAt_;
    // Stepping historyAt_ from 3 to 2 shows history_[1]. Not recording keeps the later entries for
    // goForward().
    display(history_[historyAt_ - 1], false);
}

void CHelpBrowser::goForward()
{
    if (historyAt_ >= history_.size()) return;
    ++historyAt_;
    display(history_[historyAt_ - 1], false);
}

void CHelpBrowser::previous()
{
    // The search stays in the chapter of the shown entry, so at its first topic nothing happens.
    const int entry = previousHelpTopic(data_.index(), helpChapterOf(data_.index(), view_.entry), view_.entry);
    if (entry >= 0) display(entry, true);
}

void CHelpBrowser::next()
{
    const int entry = nextHelpTopic(data_.index(), helpChapterOf(data_.index(), view_.entry), view_.entry);
    if (entry >= 0) display(entry, true);
}

void CHelpBrowser::toggleTree()
{
    view_.treeShown = !view_.treeShown;
    refreshEnabling();
}

std::optional<std::u16string> CHelpBrowser::followLink(std::u16string_view siteBase, std::u16string_view pathWord)
{
    if (view_.link == HelpLinkKind::Topic) {
        const std::u16string_view word = view_.linkWord;
        int number = 0;
        for (char16_t c : word) {
            if (c < u'0' || c > u'9') break;
            number = number * 10 + (c - u'0');
            // Reading stops once the number passes 100000000, so the largest possible value,
            // 1000000009, still fits an int.
            if (number > 100000000) break;
        }
        const int entry = findHelpEntryByNumber(data_.index(), number);
        if (entry >= 0) display(entry, true);
        return std::nullopt;
    }
    if (view_.link != HelpLinkKind::SupportSite) return std::nullopt;
    const std::u16string address = supportSiteAddress(siteBase, pathWord, view_.linkWord);
    // The joined address is checked as a whole, because the base, path word and link word all
    // shape it.
    if (!isWebAddress(address)) {
        showNotice(loadTextCopy(IDS_HELP_NOT_WEB_ADDRESS), loadTextCopy(IDS_HELP_TITLE), address);
        return std::nullopt;
    }
    return address;
}
