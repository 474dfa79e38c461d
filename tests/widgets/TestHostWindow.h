// A plain window that records the commands its views send.
#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <vector>

class TestHostWindow : public PWR_PCWindow {
public:
    TestHostWindow() : PWR_PCWindow(nullptr, PWR_CRect(50, 50, 650, 550), "Host", WSF_SIZE, W_MODELESS) {}

    void DoCommand(long command, void* data = nullptr) override
    {
        commands.push_back(command);
        lastData = data;
    }

    std::vector<long> commands;
    void* lastData = nullptr;
};
