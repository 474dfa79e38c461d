#include "platform/classlib/PWR_CMenuResource.h"

#include "platform/classlib/PWR_CResources.h"

#include <sstream>

namespace {

struct Line {
    std::size_t depth = 0;
    PWR_CMenuItem item;
};

std::optional<Line> ReadLine(const std::string& raw)
{
    const std::size_t indent = raw.find_first_not_of(' ');
    Line line;
    line.depth = indent / 2;
    std::istringstream words(raw.substr(indent));
    std::string kind;
    words >> kind;
    if (kind == "separator") {
        line.item = PWR_CMenuItem::Separator();
        return line;
    }
    long id = 0;
    if ((kind != "item" && kind != "submenu") || !(words >> id))
        return std::nullopt;
    const std::string rest = raw.substr(indent);
    const auto open = rest.find('"');
    const auto close = rest.rfind('"');
    if (open == std::string::npos || close == open)
        return std::nullopt;
    std::string text;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (rest[i] == '\\' && i + 1 < close && rest[i + 1] == 't') {
            text += '\t';
            ++i;
        } else {
            text += rest[i];
        }
    }
    const std::string flags = rest.substr(close + 1);
    if (kind == "submenu") {
        line.item = PWR_CMenuItem::Submenu(id, text);
    } else {
        line.item = PWR_CMenuItem::Command(id, text, flags.find("checkable") != std::string::npos);
        line.item.SetChecked(flags.find("checked") != std::string::npos);
    }
    line.item.SetEnabled(flags.find("disabled") == std::string::npos);
    return line;
}

} // namespace

std::optional<std::vector<PWR_CMenuItem>> PWR_CMenuResource::Parse(const std::string& text)
{
    std::vector<PWR_CMenuItem> top;
    std::vector<std::vector<PWR_CMenuItem>*> levels{&top};
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos || raw[first] == '#')
            continue;
        auto line = ReadLine(raw);
        if (!line || line->depth >= levels.size())
            return std::nullopt;
        levels.resize(line->depth + 1);
        levels.back()->push_back(line->item);
        if (line->item.IsSubmenu())
            levels.push_back(&levels.back()->back().GetItems());
    }
    return top;
}

std::optional<std::vector<PWR_CMenuItem>> PWR_CMenuResource::Load(long resourceId)
{
    const auto text = PWR_CResources::ReadText("menus/" + std::to_string(resourceId) + ".menu");
    if (!text)
        return std::nullopt;
    return Parse(*text);
}
