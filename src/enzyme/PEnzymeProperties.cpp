#include "enzyme/PEnzymeProperties.h"

#include "enzyme/ComplementSite.h"

PEnzymeProperties::Strands PEnzymeProperties::SiteStrands(const std::string& site)
{
    if (site.size() > longestShownSite || site.find('^') == std::string::npos)
        return {};
    RWCString top(site);
    const RWCString bottom = ComplementSite(top);
    return {"5'.." + top.str() + "..3'", "3'.." + bottom.str() + "..5'"};
}

std::string PEnzymeProperties::DescriptionLines(const std::string& description)
{
    std::string shown;
    for (std::size_t line = 0; line < descriptionLines && line * descriptionLineLength < description.size(); ++line) {
        if (line > 0)
            shown += '\n';
        shown += description.substr(line * descriptionLineLength, descriptionLineLength);
    }
    return shown;
}
