#include "platform/toolkit/XvtResponder.h"

namespace {
XvtResponder* installedResponder = nullptr;
}

void XvtResponder::Install(XvtResponder* responder)
{
    installedResponder = responder;
}

XvtResponder* XvtResponder::Get()
{
    return installedResponder;
}
