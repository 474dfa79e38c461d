#pragma once
// The class library's global object: the application, the desktop, new ids, the standard
// font, the screen rectangle and the print manager that the print library plugs in.
#include "platform/classlib/PWR_CFont.h"
#include "platform/classlib/PWR_CRect.h"

class PWR_CApplication;
class PWR_CDesktop;
class PWR_CPrintMgr;

class PWR_CGlobalClassLib {
public:
    static PWR_CApplication* GetApplication();
    static void SetApplication(PWR_CApplication* application);
    static PWR_CDesktop* GetDesktop();
    // A new id, different from every id given before.
    static long GetId();
    static PWR_CPrintMgr* GetPrintMgr();
    static void SetPrintMgr(PWR_CPrintMgr* printMgr);
    static PWR_CFont GetSTDFont();
    // The screen in logical units.
    static PWR_CRect GetMAXRect();
};
