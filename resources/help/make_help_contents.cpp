// Build step: the UTF-8 help source to "HelpContents.dat" beside Morivo.exe.
#include "shell/help_pack.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Turns a source text into packed bytes through helpContentsBytes and returns 2 for wrong
// arguments, 1 for a failed read or write.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: make_help_contents SOURCE.txt OUT.dat\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit, so a missing source stops here.
    if (!in && !in.eof()) return 1;
    const std::vector<uint8_t> bytes = helpContentsBytes(source, true);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
