#pragma once
// The program's resources (menus, images, cursors) built into the program from res/.
#include <optional>
#include <string>

class PWR_CResources {
public:
    // path relative to res/, such as "menus/9001.menu".
    static std::optional<std::string> ReadText(const std::string& path);
    // The resource path of an image by its number; empty when there is no such image.
    static std::string ImagePath(long imageId);
};
