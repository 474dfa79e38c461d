#include "platform/toolkit/XvtModalScope.h"

#include <QApplication>

namespace {
int openPrompts = 0;
} // namespace

XvtModalScope::XvtModalScope()
{
    ++openPrompts;
}

XvtModalScope::~XvtModalScope()
{
    --openPrompts;
}

bool XvtModalScope::IsAnyOpen()
{
    return openPrompts > 0 || QApplication::activeModalWidget() != nullptr;
}
