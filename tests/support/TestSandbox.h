#pragma once
// The temporary places of one test program. While it lives, TMPDIR, TEST_TMPDIR and
// XDG_RUNTIME_DIR and XDG_CACHE_HOME point into a folder of its own, so that no test leaves a file where another
// user's run would trip over it or touches the runtime folder of the user's own session; at
// the end the folder goes with everything in it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };

    void PointAt(const char* variable, const std::filesystem::path& place);

    std::filesystem::path folder_;
    std::vector<SavedVariable> saved_;
};
