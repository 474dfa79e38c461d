// vantiro-mkdata <source folder> <data folder>
// Makes the default tables of the data folder from the text sources in res/data/. A table that
// already exists is kept, so that the user's settings survive a rebuild.
#include "mkdata/PTableMakers.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: vantiro-mkdata <source folder> <data folder>\n";
        return 2;
    }
    const std::filesystem::path sourceFolder = argv[1];
    const std::filesystem::path dataFolder = argv[2];
    std::error_code failure;
    std::filesystem::create_directories(dataFolder, failure);
    if (failure) {
        std::cerr << "vantiro-mkdata: cannot create " << dataFolder.string() << ": " << failure.message() << "\n";
        return 1;
    }
    int status = 0;
    for (const auto& maker : AllTableMakers()) {
        const std::filesystem::path target = dataFolder / maker->GetFileName();
        if (std::filesystem::exists(target))
            continue;
        std::string error;
        if (!maker->Make(sourceFolder, target, error)) {
            std::cerr << "vantiro-mkdata: " << maker->GetFileName() << ": " << error << "\n";
            status = 1;
        }
    }
    return status;
}
