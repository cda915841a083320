/*
 * Builds the paths of the data store as plain text and, in separate functions, creates, empties,
 * removes and opens its folders. The path builders leave the disk alone, so a caller that needs a
 * folder to exist must create it first. File system errors are collected in error codes instead of
 * being thrown, and creation does not report them.
 */
#include "store/data_folder.h"

#include "platform/format.h"
#include "platform/platform.h"
#include "store/file_io.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::u16string joinPath(std::u16string_view folder, std::u16string_view name)
{
    std::u16string path(folder);
    if (!path.empty() && path.back() != kPathSeparator && path.back() != u'/')
        path += kPathSeparator;
    path += name;
    return path;
}

std::u16string dataFolderName()
{
    return joinPath(joinPath(platform().appDataRoot(), u"Vantorel"), u"Morivo") + kPathSeparator;
}

std::u16string dataFolderPath()
{
    const std::u16string vantorel = joinPath(platform().appDataRoot(), u"Vantorel");
    std::error_code ec;
    // create_directory makes a single level, so the outer folder has to come first. A folder that
    // already exists is no error.
    fs::create_directory(fsPath(vantorel), ec);
    const std::u16string morivo = joinPath(vantorel, u"Morivo");
    fs::create_directory(fsPath(morivo), ec);
    return morivo + kPathSeparator;
}

std::u16string groupFolderPath(int group)
{
    return dataFolderName() + formatText(u"Group%03d", group);
}

std::u16string storePath(std::u16string_view pattern, int index, int group)
{
    // A negative index uses the pattern as it stands, without passing it through the formatter.
    const std::u16string name = index < 0 ? std::u16string(pattern) : formatText(pattern, index);
    if (group < 0)
        return dataFolderName() + name;
    return joinPath(groupFolderPath(group), name);
}

std::u16string createGroupFolder(int group)
{
    dataFolderPath();
    const std::u16string folder = groupFolderPath(group);
    std::error_code ec;
    fs::create_directory(fsPath(folder), ec);
    return folder;
}

bool removeGroupFolder(int group)
{
    std::error_code ec;
    fs::remove(fsPath(groupFolderPath(group)), ec);  // refuses a folder that is not empty
    // The answer comes from the disk afterwards, so a folder that was never there also counts as
    // gone.
    return !folderExists(groupFolderPath(group));
}

void emptyFolder(const std::u16string& folder)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // The entries are gathered before anything is deleted, because deleting during the walk could
    // change what the iterator still delivers.
    for (fs::directory_iterator it(fsPath(folder), ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    for (const fs::directory_entry& entry : entries) {
        // symlink_status describes the link and not its target, so a link to a folder takes the
        // else branch and only the link goes.
        const fs::file_status status = entry.symlink_status(ec);
        const std::u16string path = entry.path().u16string();
        if (fs::is_directory(status)) {
            const std::u16string name = entry.path().filename().u16string();
            if (name.starts_with(u".") || platform().isSystemFolder(path))
                continue;
            emptyFolder(path);
            // This fails when a skipped folder is still inside, so the parents of a kept folder
            // stay as well.
            fs::remove(entry.path(), ec);
        } else {
            fs::remove(entry.path(), ec);
        }
    }
}

bool openDataFolder(int group)
{
    return platform().shellOpen(group < 0 ? dataFolderPath() : groupFolderPath(group));
}
