// Saving without losing the last good copy: the new contents go to a temporary
// file in the same folder, are flushed to the disk, and only then take the old
// file's place. A crash or a failing write leaves the old file or the new one
// whole, never a mix.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Where the bytes of a save are written. Tests install one that fails on purpose.
class IFileSink {
public:
    virtual ~IFileSink() = default;
    // Creates path (replacing any file there), writes the bytes, flushes them to
    // the disk and closes the file. False when any step fails.
    virtual bool writeNewFile(const std::u16string& path, std::span<const uint8_t> bytes) = 0;
};

// The sink in use (the disk unless a test installed another one).
IFileSink& fileSink();
// Installs a sink; nullptr restores the disk.
void setFileSink(IFileSink* sink);

// The temporary file that a save of path writes first.
std::u16string temporaryPathFor(const std::u16string& path);

// Moves from onto to, replacing an existing file (both in one folder).
bool replaceFile(const std::u16string& from, const std::u16string& to);

// Writes bytes as the new contents of path. beforeReplace, when given, runs once
// the new contents are safely on disk and before they replace path (the settings
// file moves its old copy aside there); its false abandons the save. False when
// the save did not happen; path is then as it was. A path read as damaged is
// first copied aside (damaged_copy.h); without that copy the save does not happen.
bool writeFileSafely(const std::u16string& path, std::span<const uint8_t> bytes,
                     const std::function<bool()>& beforeReplace = {});
