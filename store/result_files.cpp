/*
 * Loads, saves and deletes the result files in the GameResult folder. Loading goes through
 * loadResultFile, which reads the bytes, runs the matching decoder, notes the outcome for the file
 * and shows a message if it is bad. Saving encodes the table and hands the bytes to
 * writeFileSafely. Loads and saves first make sure that the folder exists.
 */
#include "store/result_files.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/damaged_copy.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/result_file_codec.h"
#include "store/results_texts.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

#include <filesystem>
#include <system_error>

namespace {

// An error is not reported here; the path is returned either way.
std::u16string ensureResultFolder()
{
    const std::u16string folder = resultFolderPath();
    std::error_code ec;
    std::filesystem::create_directories(fsPath(folder), ec);
    return folder;
}

// Reads path into table with decode; shows the messages of a bad file.
template <class Table, class Decode>
bool loadResultFile(const std::u16string& path, Table& table, Decode decode)
{
    table = {};
    std::vector<uint8_t> bytes;
    // No bytes means no file yet: the table stays empty and the load counts as good.
    if (!readFileBytes(path, bytes))
        return true;
    const ResultFileStatus status = decode(bytes, table);
    // Called for good files too, with false, so the note follows the latest read.
    noteFileRead(path, status != ResultFileStatus::Read);
    if (status == ResultFileStatus::Incompatible) {
        table = {};
        showNotice(loadTextCopy(kTextResultFileIncompatible), loadTextCopy(kTextReadFileTitle));
    } else if (status == ResultFileStatus::Damaged) {
        showNotice(kDamagedDataText, loadTextCopy(kTextResultGroupsReadTitle));
    }
    return status == ResultFileStatus::Read;
}

}  // namespace

std::u16string resultFolderPath()
{
    return joinPath(dataFolderPath(), u"GameResult");
}

std::u16string resultGroupFilePath()
{
    return joinPath(resultFolderPath(), u"GameResultGroup.dat");
}

std::u16string resultListFilePath(int group)
{
    // Group 3 gives "List00003.dat".
    return joinPath(resultFolderPath(), formatText(u"List%05d.dat", group));
}

bool loadResultGroups(RESULT_GROUP_TABLE& groups)
{
    ensureResultFolder();
    return loadResultFile(resultGroupFilePath(), groups,
                          [](const std::vector<uint8_t>& b, RESULT_GROUP_TABLE& t) { return decodeResultGroups(b, t); });
}

bool loadResultList(int group, RESULT_LIST& list)
{
    ensureResultFolder();
    return loadResultFile(resultListFilePath(group), list,
                          [](const std::vector<uint8_t>& b, RESULT_LIST& t) { return decodeResultList(b, t); });
}

bool saveResultGroups(const RESULT_GROUP_TABLE& groups)
{
    bool any = false;
    for (const auto& slot : groups.slots)
        any = any || slot.has_value();
    ensureResultFolder();
    // The write stands first in the condition, so an empty table is still written to disk although
    // the result is then false.
    return writeFileSafely(resultGroupFilePath(), encodeResultGroups(groups)) && any;
}

bool saveResultList(int group, const RESULT_LIST& list)
{
    ensureResultFolder();
    return writeFileSafely(resultListFilePath(group), encodeResultList(list));
}

bool deleteResultFile(int group)
{
    return removeFile(group < 0 ? resultGroupFilePath() : resultListFilePath(group));
}
