/*
 * Creates a private folder, points environment variables into it, and at the end restores them and
 * deletes the folder. The folder is made before TMPDIR changes, so it lies in the outer temporary
 * place. The environment belongs to the whole process, so a sandbox should be set up before other
 * threads read it.
 */
#include "support/TestSandbox.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

fs::path MakePrivateFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vantiro-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder in " + fs::temp_directory_path().string());
    return pattern;
}

// A test may have taken the owner's rights away from a folder to provoke a failure.
void GiveOwnerRightsBack(const fs::path& folder)
{
    std::error_code ignored;
    // The rights must return before the listing, as a locked folder cannot be read; parents thus
    // open before their children. Links are not followed, so nothing outside the tree changes.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            GiveOwnerRightsBack(entry.path());
}

} // namespace

TestSandbox::TestSandbox() : folder_(MakePrivateFolder())
{
    const fs::path runtime = folder_ / "runtime";
    if (mkdir(runtime.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make the runtime folder " + runtime.string());
    PointAt("TMPDIR", folder_);
    PointAt("TEST_TMPDIR", folder_);
    PointAt("XDG_RUNTIME_DIR", runtime);
    // Background indexes go to the sandbox, never to the user's cache.
    PointAt("XDG_CACHE_HOME", folder_ / "cache");
}

TestSandbox::~TestSandbox()
{
    for (const SavedVariable& variable : saved_) {
        // A variable that was unset is removed again rather than left empty.
        if (variable.value)
            setenv(variable.name.c_str(), variable.value->c_str(), 1);
        else
            unsetenv(variable.name.c_str());
    }
    GiveOwnerRightsBack(folder_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void TestSandbox::PointAt(const char* variable, const fs::path& place)
{
    const char* value = std::getenv(variable);
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    saved_.push_back({variable, value ? std::optional<std::string>(value) : std::nullopt});
    setenv(variable, place.c_str(), 1);
}
