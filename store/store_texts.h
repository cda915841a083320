// Texts of the data store that carry no string-table number.
#pragma once

// Holds the data store's Japanese messages, some as UTF-16 literals and the rest as numbers to be
// looked up in the string table.
inline constexpr char16_t kDamagedDataText[] = u"エラーが発生しました。保存されたデータが異常です。";
// Takes two integers, the group first and the game second. The sentence before them repeats
// kDamagedDataText, so the two texts have to be changed together.
inline constexpr char16_t kDamagedGameListFormat[] = u"エラーが発生しました。保存されたデータが異常です。 グループ=%d 対局=%d";
inline constexpr char16_t kGroupListReadTitle[] = u"グループリストの読み込み";
inline constexpr char16_t kMemberListReadTitle[] = u"メンバーリストの読み込み";
inline constexpr char16_t kGameListReadTitle[] = u"対局リストの読み込み";
inline constexpr char16_t kGroupLimitText[] = u"登録済みのグループが制限に達したので、追加出来ません。";
inline constexpr char16_t kGroupSettingsTitle[] = u"グループ設定";
inline constexpr char16_t kDeleteGroupQuestion[] = u"選択されているグループを削除しますか？";
inline constexpr char16_t kGroupListTitle[] = u"グループリスト";

// String-table numbers used by the data store.
enum StoreTextId {
    // Each value is a string-table key and is written out because the numbers have gaps; a new
    // name needs its own explicit number.
    kTextDeleteGameTitle = 11202,
    kTextDeleteGameQuestion = 11203,
    kTextGroupHasValidGames = 11402,
    kTextGroupNotDeletable = 11403,
    kTextReadFileTitle = 11606,
    kTextSettingsIncompatible = 11607,
    kTextGroupListIncompatible = 11608,
    kTextMemberListIncompatible = 11609,
    kTextGameListIncompatible = 11610,
    kTextCopyGameTitle = 11800,
    kTextCopyGameFailed = 11801,
    kTextMoveGameTitle = 11802,
    kTextMoveGameFailed = 11803,
    kTextDefaultGroupMailGo = 17012,
};
