// A data folder of its own for each test, and a byte builder for hand-made files.
#pragma once

#include "platform/host/host_platform.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/safe_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> readAll(const std::u16string& path)
{
    std::vector<uint8_t> bytes;
    readFileBytes(path, bytes);
    return bytes;
}

// Creates the parent folders, so a test can place a file before the store has made its data
// folder. A file that already exists is replaced, not extended.
inline void writeAll(const std::u16string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes the first half of the bytes, then fails, as a full disk would.
class HalfWaySink : public IFileSink {
public:
    bool writeNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override
    {
        // An odd size is rounded down, so 15 bytes leave 7.
        writeAll(path, {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)});
        ++calls;
        return false;
    }
    // Lets a test see whether the sink was reached at all.
    int calls = 0;
};

class StoreTest : public ::testing::Test {
protected:
    StoreTest() : root_("morivo_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Has to be set before a test touches the store, so that its files land in this test's own
        // folder.
        host.dataRoot = root_.path().u16string();
    }

    // Gives the path only and creates nothing, so a test can check whether the store made the
    // folder.
    std::filesystem::path dataDir() const { return root_.path() / "Vantorel" / "Morivo"; }

    ScopedHostPlatform host;

private:
    TempFolder root_;
};

// Little-endian bytes written by hand, independent of the container writer.
struct Bytes {
    // The methods append here and return the same object for chaining. A chain started on a
    // temporary must be copied or used within the same statement.
    std::vector<uint8_t> v;

    Bytes& u8(unsigned x)
    {
        v.push_back(static_cast<uint8_t>(x));
        return *this;
    }
    Bytes& u16(unsigned x) { return u8(x & 0xFF).u8((x >> 8) & 0xFF); }
    Bytes& u32(uint32_t x) { return u16(x & 0xFFFF).u16(x >> 16); }
    Bytes& f32(float x)
    {
        // Copies the bit pattern; a cast would convert the value.
        uint32_t u;
        static_assert(sizeof u == sizeof x);
        std::memcpy(&u, &x, sizeof u);
        return u32(u);
    }
    Bytes& header(uint32_t kind, unsigned recordSize, unsigned slots, unsigned version = 1)
    {
        // 16 bytes in all, with the version at offset 4 and the kind at offset 8.
        return u32(0x81726354).u16(version).u16(0).u32(kind).u16(recordSize).u16(slots);
    }
    // The length is written as given and not compared with the data that follows, so tests can
    // make items that lie. Negative lengths wrap: -2 becomes 0xFFFE.
    Bytes& item(unsigned type, unsigned tag, int length) { return u8(type).u8(tag).u16(static_cast<uint16_t>(length)); }
    // A type-7 item: the text and its zero.
    Bytes& text(unsigned tag, std::u16string_view s)
    {
        item(7, tag, static_cast<int>(s.size() + 1));
        for (char16_t c : s)
            u16(c);
        return u16(0);
    }
    // Four bytes: 255 and three zeros.
    Bytes& end() { return item(255, 0, 0); }
};
