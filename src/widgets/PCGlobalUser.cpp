#include "widgets/PCGlobalUser.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_fsys.h"
#include "platform/toolkit/xvt_help.h"

namespace {

std::string CurrentFolderText()
{
    DIRECTORY dir;
    std::string text;
    if (!xvt_fsys_get_dir(&dir) || !xvt_fsys_convert_dir_to_str(&dir, &text))
        return std::string();
    return text;
}

PWR_CEnvironment MakeEnvironment(COLOR background, COLOR foreground, COLOR brush, COLOR pen, const PWR_CFont& font)
{
    return PWR_CEnvironment(background, foreground, brush, PAT_SOLID, pen, PAT_SOLID, 1, font, M_COPY, P_SOLID,
                            false, COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, COLOR_BLACK);
}

} // namespace

PCGlobalUser::PCGlobalUser() : PCGlobalUser(CurrentFolderText())
{
}

PCGlobalUser::PCGlobalUser(const std::string& currentFolder) : homeFolder(HomeFolderFor(currentFolder))
{
    BuildFontsAndEnvironments();
}

PCGlobalUser::~PCGlobalUser() = default;

const PWR_CTypeInfo& PCGlobalUser::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20269, "PCGlobalUser", {&PWR_CGlobalUser::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PCGlobalUser::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

PCGlobalUser& PCGlobalUser::Current()
{
    if (PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication()) {
        if (auto* user = dynamic_cast<PCGlobalUser*>(application->GetGlobalUser()))
            return *user;
    }
    static PCGlobalUser fallback;
    return fallback;
}

std::string PCGlobalUser::HomeFolderFor(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '/')
        return folder;
    return folder + '/';
}

void PCGlobalUser::BuildFontsAndEnvironments()
{
    const COLOR navy = XvtMakeColor(0, 0, 128);
    const COLOR maroon = XvtMakeColor(128, 0, 0);
    courier = PWR_CFont("courier", XVT_FS_NONE, 8);
    symbol = courier;
    symbol.SetFamily("Symbol");
    charWidth = courier.GetTextWidth(" ");
    lineHeight = courier.GetLineHeight();
    environments[2] = MakeEnvironment(COLOR_LTGRAY, COLOR_BLACK, COLOR_LTGRAY, COLOR_BLACK, courier);
    environments[3] = MakeEnvironment(COLOR_LTGRAY, navy, COLOR_LTGRAY, navy, courier);
    environments[4] = MakeEnvironment(COLOR_LTGRAY, maroon, COLOR_LTGRAY, maroon, courier);
    environments[1] = MakeEnvironment(COLOR_LTGRAY, COLOR_BLUE, COLOR_LTGRAY, COLOR_LTGRAY, courier);
    environments[5] = MakeEnvironment(COLOR_WHITE, navy, COLOR_WHITE, COLOR_BLACK, courier);
    environments[6] = MakeEnvironment(COLOR_WHITE, maroon, COLOR_WHITE, COLOR_BLACK, courier);
    environments[7] = MakeEnvironment(COLOR_WHITE, COLOR_BLUE, COLOR_WHITE, COLOR_BLACK, courier);
    boldHelvetica = PWR_CFont("helvetica", XVT_FS_BOLD, 8);
    boldSymbol = boldHelvetica;
    boldSymbol.SetFamily("Symbol");
    smallBoldHelvetica = boldHelvetica;
    smallBoldHelvetica.SetSize(7);
    smallBoldSymbol = boldSymbol;
    smallBoldSymbol.SetSize(7);
    environments[0] = MakeEnvironment(COLOR_LTGRAY, COLOR_BLACK, COLOR_LTGRAY, COLOR_BLACK, boldHelvetica);
    environments[8] = MakeEnvironment(COLOR_BLACK, COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, boldHelvetica);
    environments[9] = MakeEnvironment(COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, COLOR_BLACK, boldHelvetica);
}

void PCGlobalUser::ShowHelpTopic(long topic) const
{
    if (helpFile != nullptr)
        xvt_help_display_topic(helpFile, topic);
}

int PCGlobalUser::GetCourierAscent() const
{
    int ascent = 0;
    courier.GetMetrics(nullptr, &ascent, nullptr);
    return ascent;
}

void PCGlobalUser::SetPrintFontSizes()
{
    for (PWR_CFont* font : {&boldHelvetica, &courier, &boldSymbol, &symbol})
        font->SetSize(8);
    smallBoldHelvetica.SetSize(7);
    smallBoldSymbol.SetSize(7);
}

PWR_CRect PCGlobalUser::MakeScreenRect(int width, int height) const
{
    const PWR_CUnits* mapping = units != nullptr ? units : PWR_CUnits::GetGlobalUnits();
    const int halfWidth = static_cast<int>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_WIDTH)) / 2;
    const int halfHeight = static_cast<int>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_HEIGHT)) / 2;
    return CentredRect(static_cast<int>(mapping->PhysicalToLogicalH(halfWidth)),
                       static_cast<int>(mapping->PhysicalToLogicalV(halfHeight)), width, height);
}

PWR_CRect PCGlobalUser::CentredRect(int centreX, int centreY, int width, int height)
{
    const int w = width / 2;
    const int h = height / 2;
    return PWR_CRect(static_cast<UNITS>(centreX - w), static_cast<UNITS>(centreY - h),
                     static_cast<UNITS>(centreX + w), static_cast<UNITS>(centreY + h));
}
