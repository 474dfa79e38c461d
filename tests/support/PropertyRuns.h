#pragma once
// Property tests draw their inputs from a fixed seed, so that a run in CI finds what the run
// before it found; RC_PARAMS set by a developer (another seed, more cases) is left as it is.
// The library reads RC_PARAMS when the first property runs, so this is called before that.

#include <cstdlib>

inline void SettlePropertyRuns()
{
    setenv("RC_PARAMS", "seed=20261218 max_success=60", 0);
}
