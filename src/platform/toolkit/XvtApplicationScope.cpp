#include "platform/toolkit/XvtApplicationScope.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>

XvtApplicationScope::XvtApplicationScope()
{
    if (QApplication::instance() != nullptr)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    application = std::make_unique<QApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
}

XvtApplicationScope::~XvtApplicationScope() = default;
