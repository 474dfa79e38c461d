#pragma once
// Starts the toolkit for a program that opens windows without the class library's main loop
// (benchmarks, tools): makes the GUI application object when none exists and ends it when the
// scope ends.
#include <memory>

class QApplication;

class XvtApplicationScope {
public:
    // Runs offscreen unless a display platform is already chosen.
    XvtApplicationScope();
    ~XvtApplicationScope();
    XvtApplicationScope(const XvtApplicationScope&) = delete;
    XvtApplicationScope& operator=(const XvtApplicationScope&) = delete;

private:
    int argc = 1;
    char name[8] = "vantiro";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};
