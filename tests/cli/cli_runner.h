// Runs the real morivo-cli binary and captures what it printed, and gives each test
// a folder of its own for the files it hands to it.
#pragma once

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

struct CliRun {
    std::string out;
    std::string err;
    int status = -1;   // exit status; -1 when the program did not exit normally
};

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::filesystem::path cliData(const std::string& name)
{
    return std::filesystem::path(MORIVO_TEST_DATA) / "cli" / name;
}

// One line per element, each ending in a line feed, as the commands print them.
inline std::string lines(std::initializer_list<std::string> rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

class CliTest : public ::testing::Test {
protected:
    CliTest() : dir_("morivo_cli_" + testName()) {}

    std::filesystem::path dir() const { return dir_.path(); }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

    // Standard output and error go to files, so neither pipe can fill up and stall the child.
    CliRun run(const std::vector<std::string>& args) const
    {
        const std::string outPath = path(".stdout");
        const std::string errPath = path(".stderr");
        std::vector<std::string> all{MORIVO_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        CliRun result;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return result;
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        result.out = readText(outPath);
        result.err = readText(errPath);
        std::filesystem::remove(outPath);
        std::filesystem::remove(errPath);
        return result;
    }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        writeText(dir_.path() / name, bytes);
        return path(name);
    }

private:
    static std::string testName()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "_" + info->name();
    }

    TempFolder dir_;
};

// Test names from the cases' name fields.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const
    {
        return param.param.name;
    }
};

// gtest prints a case by its name field; the unnamed namespace is the one the
// cases live in, so argument-dependent lookup finds this.
namespace {
template <class Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}
}  // namespace

// A 19x19 (or 13x13) diagram with the given points set; everything else '.'.
struct Diagram {
    std::vector<std::string> rows;

    explicit Diagram(int size = 19) : rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.')) {}
    // "pd" style point.
    Diagram& at(const char* point, char c)
    {
        rows[static_cast<size_t>(point[1] - 'a')][static_cast<size_t>(point[0] - 'a')] = c;
        return *this;
    }
    std::string text() const
    {
        std::string t;
        for (const std::string& r : rows)
            t += r + "\n";
        return t;
    }
};
