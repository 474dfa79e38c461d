#pragma once

#include <string>

// A file as the file dialogs and documents name it: folder, file type (extension) and name.
struct PFileLocation {
    std::string folder;
    std::string type;
    std::string name;

    // The folder followed by the file name, with one '/' between them.
    std::string GetPath() const
    {
        if (folder.empty())
            return name;
        return folder.back() == '/' ? folder + name : folder + '/' + name;
    }

    static PFileLocation FromPath(const std::string& path)
    {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return {std::string(), std::string(), path};
        return {path.substr(0, slash == 0 ? 1 : slash), std::string(), path.substr(slash + 1)};
    }
};
