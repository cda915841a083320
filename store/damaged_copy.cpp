/*
 * Remembers, for this run only, which paths were last read as damaged. A reader reports its
 * finding through noteFileRead, and a save must call keepDamagedOriginal before it overwrites the
 * file.
 */
#include "store/damaged_copy.h"

#include "store/file_io.h"
#include "store/safe_file.h"

#include <set>
#include <system_error>

namespace {

std::set<std::u16string>& damagedFiles()
{
    static std::set<std::u16string> files;
    return files;
}

std::u16string keyOf(const std::u16string& path)
{
    // Normalizing makes "a/./b" and "a/b" one key. It works on the text alone and does not resolve
    // links.
    return fsPath(path).lexically_normal().u16string();
}

// A plain copy keeps every byte, also past what a reader takes in.
bool copyFile(const std::u16string& from, const std::u16string& to)
{
    // The copy is completed under a temporary name first, so a failed copy leaves an older kept
    // copy intact.
    const std::u16string temp = temporaryPathFor(to);
    std::error_code ec;
    const bool ok = std::filesystem::copy_file(fsPath(from), fsPath(temp),
                                               std::filesystem::copy_options::overwrite_existing, ec) &&
                    replaceFile(temp, to);
    if (!ok)
        removeFile(temp);
    return ok;
}

}  // namespace

std::u16string damagedCopyPath(const std::u16string& path)
{
    return path + u".damaged";
}

void noteFileRead(const std::u16string& path, bool damaged)
{
    if (damaged)
        damagedFiles().insert(keyOf(path));
    else
        damagedFiles().erase(keyOf(path));
}

bool wasReadDamaged(const std::u16string& path)
{
    return damagedFiles().contains(keyOf(path));
}

bool keepDamagedOriginal(const std::u16string& path)
{
    if (!wasReadDamaged(path))
        return true;
    if (fileExists(path) && !copyFile(path, damagedCopyPath(path)))
        return false;
    // Forgetting the note stops the next save from replacing the kept bytes with the newly written
    // file. After a failed copy the note stays, so a later save tries again.
    noteFileRead(path, false);
    return true;
}
