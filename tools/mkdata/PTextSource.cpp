#include "mkdata/PTextSource.h"

#include <charconv>
#include <fstream>
#include <sstream>

std::optional<PTextSource> PTextSource::Read(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    PTextSource source;
    source.name = path.filename().string();
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        Line line{number, {}};
        for (std::string field; words >> field;)
            line.fields.push_back(field);
        if (!line.fields.empty() && line.fields.front().front() != '#')
            source.lines.push_back(std::move(line));
    }
    return source;
}

std::string PTextSource::Line::JoinedFrom(std::size_t first) const
{
    std::string text;
    for (std::size_t i = first; i < fields.size(); ++i)
        text += (i > first ? " " : "") + fields[i];
    return text;
}

std::string PTextSource::Where(const Line& line, const std::string& problem) const
{
    return name + ":" + std::to_string(line.number) + ": " + problem;
}

std::optional<double> PTextSource::ParseNumber(const std::string& text)
{
    double value = 0.0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<long> PTextSource::ParseInteger(const std::string& text)
{
    long value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
