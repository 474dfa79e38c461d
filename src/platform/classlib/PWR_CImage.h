#pragma once
// An image of the program's resources by number.
#include <string>

class PWR_CImage {
public:
    explicit PWR_CImage(long imageId);

    long GetId() const { return id; }
    bool IsValid() const { return width > 0; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    const std::string& GetPath() const { return path; }

private:
    long id;
    std::string path;
    int width = 0;
    int height = 0;
};
