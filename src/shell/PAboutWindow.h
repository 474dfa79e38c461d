#pragma once

#include "platform/classlib/PWR_PCWindow.h"

// The About window: the product's picture, the version of the global user and the maker's
// lines; modal until its button closes it.
class PAboutWindow : public PWR_PCWindow {
public:
    explicit PAboutWindow(PWR_CDocument* document);

    void DoCommand(long command, void* data = nullptr) override;
    // Enter closes the window as its button does.
    void DoKey(const PWR_CKey& key) override;
};
