#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

// What a command of the poppler tools writes on its standard output.
inline std::string PdfToolOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr)
        text += buffer.data();
    return text;
}

// The letters of the ligatures a font may draw as one glyph ("fi" in a file name), which
// pdftotext gives back as one character.
inline std::string WithoutLigatures(std::string text)
{
    const std::pair<const char*, const char*> ligatures[] = {{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"},
                                                             {"\uFB03", "ffi"}, {"\uFB04", "ffl"}};
    for (const auto& [ligature, letters] : ligatures) {
        const std::string glyph(ligature);
        for (std::size_t at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at))
            text.replace(at, glyph.size(), letters);
    }
    return text;
}

// The text of a printed PDF file, laid out as on the page; empty when it cannot be read.
inline std::string PdfText(const std::string& path)
{
    return WithoutLigatures(PdfToolOutput("pdftotext -layout '" + path + "' -"));
}

// The words of a text with one blank between them: the PDF keeps a line's characters and their
// order, not the width of its blanks.
inline std::string PdfWords(const std::string& text)
{
    std::string words;
    for (char letter : text) {
        if (letter == '\n' || letter == '\f')
            letter = ' ';
        if (letter == ' ' && (words.empty() || words.back() == ' '))
            continue;
        words += letter;
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}
