/*
 * These tests build history files byte by byte and check that the store's encoder, decoder, load
 * and save agree with them, both for good files and for damaged or foreign ones. The bytes come
 * from historyFile, which does not use the encoder, so an error in the encoder cannot hide in the
 * expected data. Decoder tests pass bytes straight in; load tests write them to the history path
 * first and then look at the messages the host recorded. The remaining tests work on a history in
 * memory and follow the index that addSearchKey returns.
 */
#include "store/damaged_copy.h"
#include "store/search_history.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

// One type-10 item per key, tagged with its index, then the end item. The header's last field
// holds the number of keys.
Bytes historyFile(const std::vector<std::u16string>& keys, unsigned version = 1)
{
    Bytes b;
    b.header(4, 0xFFFF, static_cast<unsigned>(keys.size()), version);
    for (size_t i = 0; i < keys.size(); ++i) {
        // The length counts UTF-16 units including the closing zero, so a key of two characters is
        // written with length 3 and takes 6 bytes after its item header.
        b.item(10, static_cast<unsigned>(i), static_cast<int>(keys[i].size() + 1));
        for (char16_t c : keys[i])
            b.u16(c);
        b.u16(0);
    }
    return b.end();
}

class SearchHistory : public StoreTest {};

TEST_F(SearchHistory, TheFileHasTheDocumentedBytesAndReadsBack)
{
    const std::vector<std::u16string> keys{u"定石", u"三々 小目", u"a"};
    EXPECT_EQ(encodeSearchHistory(keys), historyFile(keys).v);
    SEARCH_HISTORY h;
    h.keys = keys;
    ASSERT_TRUE(saveSearchHistory(h));
    EXPECT_EQ(readAll(dataDir().u16string() + u"/SearchKeyList.dat"), historyFile(keys).v);
    SEARCH_HISTORY back;
    EXPECT_EQ(loadSearchHistory(back), 3);
    EXPECT_EQ(back.keys, keys);
    // Keys that come from the file are already stored, so a load must leave the history unchanged
    // and no replacement started.
    EXPECT_FALSE(back.changed);
    EXPECT_EQ(back.replaceIndex, -1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SearchHistory, AFileCutAtAnyLengthIsDamaged)
{
    const std::vector<uint8_t> whole = historyFile({u"定石", u"三々"}).v;
    // The file has 40 bytes: a header of 16, two items of 10 and an end item of 4. The loop stops
    // at 39, and even the empty file and one that lacks just the end item count as damaged.
    for (size_t length = 0; length < whole.size(); ++length) {
        std::vector<std::u16string> keys;
        EXPECT_EQ(decodeSearchHistory(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)), keys),
                  HistoryRead::Damaged)
            << length;
    }
}

TEST_F(SearchHistory, BadItemLengthsMakeTheFileDamagedInsteadOfBeingRead)
{
    struct Case {
        const char* name;
        int length;
        std::vector<uint16_t> units;
    };
    // 128 units, zero included, is the longest item accepted, so 129 is one too many even though
    // all its units are present. -3 is stored as 0xFFFD. NoTerminator has the right amount of data
    // but no zero at its end.
    const Case cases[] = {
        {"Zero", 0, {}},
        {"Negative", -3, {}},
        {"OverTheLimit", 129, std::vector<uint16_t>(129, 0)},
        {"NoTerminator", 2, {u'a', u'b'}},
    };
    for (const Case& c : cases) {
        Bytes b;
        // The first item is good and the second is bad, so one valid key in front does not save
        // the file.
        b.header(4, 0xFFFF, 2).item(10, 0, 2).u16(u'x').u16(0).item(10, 1, c.length);
        for (uint16_t u : c.units)
            b.u16(u);
        b.end();
        std::vector<std::u16string> keys;
        EXPECT_EQ(decodeSearchHistory(b.v, keys), HistoryRead::Damaged) << c.name;

        // The host keeps its messages across the loop, so without this the second case would find
        // two.
        host.messages.clear();
        writeAll(searchHistoryPath(), b.v);
        SEARCH_HISTORY h;
        EXPECT_EQ(loadSearchHistory(h), 0) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_EQ(host.messages[0].text, u"エラーが発生しました。保存されたデータが異常です。");
        EXPECT_EQ(host.messages[0].title, u"検索キーリストの読み込み");
    }
    // The longest string the window takes, 127 characters and its zero, reads.
    std::vector<std::u16string> keys;
    EXPECT_EQ(decodeSearchHistory(historyFile({std::u16string(127, u'字')}).v, keys), HistoryRead::Read);
}

TEST_F(SearchHistory, AnotherVersionShowsItsMessageAndIsKeptBeforeItIsReplaced)
{
    const std::vector<uint8_t> bytes = historyFile({u"定石"}, 2).v;
    writeAll(searchHistoryPath(), bytes);
    SEARCH_HISTORY h;
    EXPECT_EQ(loadSearchHistory(h), 0);
    EXPECT_TRUE(h.keys.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"検索キーファイルの読み込みが失敗しました。\r\n互換性の無いバージョンのファイルです。");
    EXPECT_EQ(host.messages[0].title, u"ファイル読み込み");
    addSearchKey(h, u"新しい");
    ASSERT_TRUE(saveSearchHistory(h));
    // The load gave no keys, yet the save that overwrites the file must leave the unreadable bytes
    // in the copy.
    EXPECT_EQ(readAll(damagedCopyPath(searchHistoryPath())), bytes);
}

TEST_F(SearchHistory, KeysAreAddedOnceWithoutRegardToCaseAndReplacedInTurnWhenFull)
{
    SEARCH_HISTORY h;
    EXPECT_EQ(addSearchKey(h, u"Joseki"), 0);
    EXPECT_TRUE(h.changed);
    EXPECT_EQ(addSearchKey(h, u"JOSEKI"), -1);
    EXPECT_EQ(addSearchKey(h, u"ｊｏｓｅｋｉ"), 1) << "another width is another key";
    EXPECT_EQ(addSearchKey(h, u"ＪＯＳＥＫＩ"), -1);
    EXPECT_EQ(addSearchKey(h, u""), -1);
    // A long key is cut to 127 units, which leaves room for the zero in an item of 128.
    EXPECT_EQ(addSearchKey(h, std::u16string(300, u'x')), 2);
    EXPECT_EQ(h.keys[2].size(), 127u);

    // The size picks the character, so each key is new. A refused key would leave the size as it
    // was and the loop would not end.
    while (h.keys.size() < 256)
        addSearchKey(h, u"k" + std::u16string(1, static_cast<char16_t>(0x4E00 + h.keys.size())));
    std::u16string replaced;
    EXPECT_EQ(addSearchKey(h, u"new0", &replaced), 0);
    EXPECT_EQ(replaced, u"Joseki");
    EXPECT_EQ(addSearchKey(h, u"new1", &replaced), 1);
    // Slots 0 and 1 are already replaced; these 254 keys take slots 2 to 255, so the next one
    // comes back to slot 0 and pushes out "new0".
    for (int i = 2; i < 256; ++i)
        addSearchKey(h, u"more" + std::u16string(1, static_cast<char16_t>(0x3040 + i)));
    EXPECT_EQ(addSearchKey(h, u"wrapped", &replaced), 0) << "the 257th replacement stays within the table";
    EXPECT_EQ(replaced, u"new0");
    EXPECT_EQ(h.keys.size(), 256u);
}

TEST_F(SearchHistory, ClearingDoesNotMarkTheHistoryChanged)
{
    SEARCH_HISTORY h;
    // Assigned directly, not through addSearchKey, so that changed is still false before the
    // clear.
    h.keys = {u"a", u"b"};
    clearSearchHistory(h);
    EXPECT_TRUE(h.keys.empty());
    EXPECT_FALSE(h.changed);
    EXPECT_EQ(addSearchKey(h, u"a"), 0);
}

}  // namespace
