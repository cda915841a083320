/*
 * Packs and unpacks fixed-offset fields of a byte block and turns the command-line argument into a
 * start request. Numbers and text units travel byte by byte, low byte first, so neither alignment
 * nor struct layout matters. The path and label functions share one reader and one writer and
 * differ in the offset and unit count they pass. Nothing here takes a lock, so ordering access
 * between processes is left to the callers.
 */
#include "shell/instance_block.h"

#include <algorithm>

namespace {

constexpr size_t kMinArgumentLength = 8;

// Callers keep offset + 2 * units inside the block: the handed path ends at 4140 + 520 = 4660,
// where the label begins.
template <size_t N>
std::u16string readField(std::span<const uint8_t, N> block, size_t offset, size_t units)
{
    std::u16string text;
    for (size_t i = 0; i < units; ++i) {
        const size_t at = offset + 2 * i;
        const char16_t unit = static_cast<char16_t>(block[at] | (block[at + 1] << 8));
        if (unit == 0) return text;
        text.push_back(unit);
    }
    return {};  // no terminator inside the field
}

void writeField(InstanceBlock block, size_t offset, size_t units, std::u16string_view text)
{
    // Zeroing the whole field first removes the tail of a longer earlier text and supplies the
    // terminator.
    std::fill(block.begin() + static_cast<ptrdiff_t>(offset),
              block.begin() + static_cast<ptrdiff_t>(offset + 2 * units), uint8_t{0});
    // Stops one unit early, so 259 of 260 units can hold text and a longer text is cut silently.
    for (size_t i = 0; i < text.size() && i + 1 < units; ++i) {
        block[offset + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
        block[offset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
}

bool startsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

int64_t readBlockHandle(std::span<const uint8_t, kInstanceBlockSize> block, size_t offset)
{
    uint64_t value = 0;
    // The cast comes before the shift, because a byte promoted to int cannot be shifted by 32 or
    // more.
    for (size_t i = 0; i < 8; ++i) value |= static_cast<uint64_t>(block[offset + i]) << (8 * i);
    return static_cast<int64_t>(value);
}

void writeBlockHandle(InstanceBlock block, size_t offset, int64_t handle)
{
    const auto value = static_cast<uint64_t>(handle);
    for (size_t i = 0; i < 8; ++i) block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void writeBlockCommand(InstanceBlock block, size_t offset, int32_t command)
{
    const auto value = static_cast<uint32_t>(command);
    // Four bytes, not eight as for a handle: the command at 16 has to end where the one at 20
    // begins.
    for (size_t i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool writeHandedPath(InstanceBlock block, std::u16string_view path)
{
    // An embedded zero would make readHandedPath return a shortened path.
    if (path.empty() || path.size() > kMaxHandedPath || path.find(u'\0') != std::u16string_view::npos) return false;
    writeField(block, kHandedPathOffset, kHandedPathUnits, path);
    return true;
}

std::u16string readHandedPath(std::span<const uint8_t, kInstanceBlockSize> block)
{
    return readField(block, kHandedPathOffset, kHandedPathUnits);
}

std::u16string readSharedPath(std::span<const uint8_t, kInstanceBlockSize> block)
{
    return readField(block, kSharedPathOffset, kSharedPathUnits);
}

void clearHandedPath(InstanceBlock block)
{
    writeField(block, kHandedPathOffset, kHandedPathUnits, u"");
}

void clearSharedPath(InstanceBlock block)
{
    writeField(block, kSharedPathOffset, kSharedPathUnits, u"");
}

void writeRegistrationLabel(InstanceBlock block)
{
    writeField(block, kLabelOffset, kLabelUnits, kRegistrationLabel);
}

START_REQUEST parseCommandLine(std::u16string_view argument)
{
    START_REQUEST request;
    if (argument.size() < kMinArgumentLength) return request;
    if (startsWith(argument, u"LOCALE=")) {
        long value = 0;
        for (char16_t c : argument.substr(7)) {
            // The first non-digit ends the number: "LOCALE=1041x" gives 1041, and "LOCALE=x" gives
            // locale 0 with hasLocale still set.
            if (c < u'0' || c > u'9') break;
            value = value * 10 + (c - u'0');
            value &= 0xFFFFFFL;  // the id is cut to 16 bits below; keep the sum bounded
        }
        request.hasLocale = true;
        request.locale = static_cast<uint16_t>(value & 0xFFFF);
        return request;
    }
    if (startsWith(argument, u"MODE=")) {
        if (argument == u"MODE=MAINTENANCE") request.kind = StartKind::Maintenance;
        return request;
    }
    std::u16string_view path = argument;
    if (path.front() == u'"') {
        path.remove_prefix(1);
        // Without a closing quote find returns npos and the rest is kept; with one, whatever
        // follows it is dropped.
        path = path.substr(0, path.find(u'"'));
    }
    if (path.empty()) return request;
    request.kind = StartKind::OpenFile;
    request.path = std::u16string(path);
    return request;
}
