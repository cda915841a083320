// String-table numbers of the external record folders.
#pragma once

enum ExternalTextId {
    kTextExternalTaken = 18900,        // "外部棋譜取得：%d"
    kTextExternalListUpdated = 18901,  // "「%s」グループの対局リストが更新されました。"
    kTextExternalSyncDone = 18902,
    kTextExternalFileChanged = 18903,
    kTextExternalBadName = 18904,
    kTextExternalSaveFailed = 18905,
    kTextExternalFolderMissing = 18906,
    kTextExternalFileTitle = 18910,
    kTextExternalCollection = 18911,
    kTextExternalReadFailed = 11603,   // "対局データの読み込みが失敗しました。"
    kTextExternalReadTitle = 11606,    // "ファイル読み込み"
};
