#pragma once
// A toolkit font: family name as the program gives it, style bits and size in points.
#include <string>

enum XvtFontStyle : unsigned { XVT_FS_NONE = 0, XVT_FS_BOLD = 1, XVT_FS_ITALIC = 2, XVT_FS_UNDERLINE = 4 };

class XvtFont {
public:
    XvtFont() = default;
    XvtFont(std::string family, unsigned style, int size);

    const std::string& GetFamily() const { return family; }
    void SetFamily(const std::string& newFamily) { family = newFamily; }
    unsigned GetStyle() const { return style; }
    void SetStyle(unsigned newStyle) { style = newStyle; }
    int GetSize() const { return size; }
    void SetSize(int newSize) { size = newSize; }

    // The fontconfig family that stands in for the program's family name.
    std::string GetSystemFamily() const;
    bool IsSymbol() const;
    // Symbol-font text has Greek letters in the Latin slots; they become Unicode here.
    std::string MapText(const std::string& text) const;

    bool operator==(const XvtFont&) const = default;

private:
    std::string family = "helvetica";
    unsigned style = XVT_FS_NONE;
    int size = 8;
};
