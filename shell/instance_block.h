// The single-instance block shared between running copies of the program, and
// the command line that decides what a start does. The block is outside input:
// every path is read within its field and only with its terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

inline constexpr char16_t kInstanceBlockName[] = u"VT_IGO_Mem64_5E1B9C07-3F42-4a8d-9C6E-0B7D2F13A864";
inline constexpr char16_t kInstanceMutexName[] = u"VT_IGO_Mutex64_5E1B9C07-3F42-4a8d-9C6E-0B7D2F13A864";
inline constexpr char16_t kRegistrationLabel[] = u"Registory Info.";

constexpr size_t kInstanceBlockSize = 5184;
constexpr size_t kSecondWindowOffset = 0;
constexpr size_t kResidentWindowOffset = 8;
constexpr size_t kResidentCommandOffset = 16;
constexpr size_t kSecondCommandOffset = 20;
constexpr size_t kShownWindowOffset = 32;
constexpr size_t kShownCommandOffset = 40;
constexpr size_t kSharedPathOffset = 44;
constexpr size_t kSharedPathUnits = 2048;
constexpr size_t kHandedPathOffset = 4140;
constexpr size_t kHandedPathUnits = 260;
constexpr size_t kLabelOffset = 4660;
constexpr size_t kLabelUnits = 32;
constexpr int kOpenSharedFileCommand = 32771;

// The longest path handed over (the field keeps one unit for the terminator).
constexpr size_t kMaxHandedPath = kHandedPathUnits - 1;

using InstanceBlock = std::span<uint8_t, kInstanceBlockSize>;

// Window handles are kept as 64-bit values, sign-extended from 32-bit processes.
int64_t readBlockHandle(std::span<const uint8_t, kInstanceBlockSize> block, size_t offset);
void writeBlockHandle(InstanceBlock block, size_t offset, int64_t handle);
void writeBlockCommand(InstanceBlock block, size_t offset, int32_t command);

// Writes a path into the hand-over field; false (nothing written) when it is
// empty, holds a zero or is longer than the field allows.
bool writeHandedPath(InstanceBlock block, std::u16string_view path);
// The path in a field: empty when the field holds none or has no terminator.
std::u16string readHandedPath(std::span<const uint8_t, kInstanceBlockSize> block);
std::u16string readSharedPath(std::span<const uint8_t, kInstanceBlockSize> block);
void clearHandedPath(InstanceBlock block);
void clearSharedPath(InstanceBlock block);
void writeRegistrationLabel(InstanceBlock block);

// What the one command-line argument asks for.
enum class StartKind { Normal, OpenFile, Maintenance };
struct START_REQUEST {
    StartKind kind = StartKind::Normal;
    std::u16string path;         // OpenFile: the file, quotes removed
    bool hasLocale = false;
    uint16_t locale = 0;         // LOCALE=: the locale id, cut to 16 bits
};

// The argument is taken as a whole; one shorter than 8 characters is ignored.
// "LOCALE=" and "MODE=" texts are options, never a file path.
START_REQUEST parseCommandLine(std::u16string_view argument);
