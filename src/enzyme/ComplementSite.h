#pragma once

#include "platform/collect/RWCString.h"

// The complementary strand of an enzyme site with its cut mark, letter under letter (not
// reversed). Unless the cut lies in the middle of the site, one blank is inserted into `site`
// and one into the result, so that each stands under or over the other strand's '^':
// G^AATTC becomes "G^AATT C" over "C TTAA^G". A character that breaks the form
// letters-'^'-letters is removed from `site` first.
RWCString ComplementSite(RWCString& site);
