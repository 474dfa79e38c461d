#pragma once

#include "platform/classlib/PWR_CEnvironment.h"
#include "platform/classlib/PWR_CFont.h"
#include "platform/classlib/PWR_CGlobalUser.h"
#include "platform/classlib/PWR_CRect.h"
#include "platform/toolkit/XvtTypes.h"

#include <array>
#include <string>

class PWR_CUnits;

// The program's global-user object: home folder, version, units, help file, the six fonts and
// ten drawing environments that every window shares.
class PCGlobalUser : public PWR_CGlobalUser {
public:
    static constexpr std::size_t kEnvironmentCount = 10;

    // The home folder is the current folder.
    PCGlobalUser();
    explicit PCGlobalUser(const std::string& currentFolder);
    ~PCGlobalUser() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    // The application's global user; a shared default one while no application has one.
    static PCGlobalUser& Current();
    // The folder with '/' appended unless it already ends in one.
    static std::string HomeFolderFor(const std::string& folder);

    const std::string& GetHomeFolder() const { return homeFolder; }
    std::string GetDataFolder() const { return homeFolder + "data/"; }
    const std::string& GetVersion() const { return version; }
    PWR_CUnits* GetUnits() const { return units; }
    void SetUnits(PWR_CUnits* globalUnits) { units = globalUnits; }
    XVT_HELP_INFO GetHelpFile() const { return helpFile; }
    void SetHelpFile(XVT_HELP_INFO help) { helpFile = help; }
    // Opens a help topic of the program's help file; nothing when none is open.
    void ShowHelpTopic(long topic) const;

    const PWR_CFont& GetBoldHelvetica() const { return boldHelvetica; }
    const PWR_CFont& GetCourier() const { return courier; }
    const PWR_CFont& GetSmallBoldHelvetica() const { return smallBoldHelvetica; }
    const PWR_CFont& GetBoldSymbol() const { return boldSymbol; }
    const PWR_CFont& GetSmallBoldSymbol() const { return smallBoldSymbol; }
    const PWR_CFont& GetSymbol() const { return symbol; }
    // index 1 to 10 as the environments are numbered; 1 is the default environment.
    const PWR_CEnvironment& GetEnvironment(std::size_t number) const { return environments.at(number - 1); }
    const PWR_CEnvironment& GetDefaultEnvironment() const { return environments[0]; }
    int GetCharWidth() const { return charWidth; }
    // How far apart the courier font sets its letters on the screen (often a fraction):
    // marks over letters drawn as plain text stand at multiples of it.
    float GetCourierPitch() const { return courier.GetPitch(); }
    int GetLineHeight() const { return lineHeight; }
    // Measured each time: printing changes the font's size.
    int GetCourierAscent() const;

    // Four fonts to 8 points and the two small ones to 7, for printing.
    void SetPrintFontSizes();

    // A rectangle of the size in logical units centred on the screen; odd sizes lose a unit.
    PWR_CRect MakeScreenRect(int width, int height) const;
    static PWR_CRect CentredRect(int centreX, int centreY, int width, int height);

private:
    void BuildFontsAndEnvironments();

    std::string homeFolder;
    PWR_CUnits* units = nullptr;
    PWR_CFont boldHelvetica;
    PWR_CFont courier;
    PWR_CFont smallBoldHelvetica;
    PWR_CFont boldSymbol;
    PWR_CFont smallBoldSymbol;
    PWR_CFont symbol;
    std::array<PWR_CEnvironment, kEnvironmentCount> environments;
    XVT_HELP_INFO helpFile = nullptr;
    int charWidth = 0;
    int lineHeight = 0;
    std::string version = "5.00";
};
