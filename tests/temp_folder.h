// A folder of its own for one test: a unique name (mkdtemp), so tests run in parallel
// never share one, and removed with everything in it when the test ends, whatever
// assertion stopped it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (sanitize(prefix) + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static std::string sanitize(std::string name)
    {
        for (char& c : name)
            if (c == '/' || c == '\\') c = '_';
        return name;
    }

    std::filesystem::path path_;
};
