#pragma once

#include "mkdata/PTableMaker.h"

#include <memory>
#include <vector>

// Every table that vantiro-mkdata makes, in the order it makes them.
std::vector<std::unique_ptr<PTableMaker>> AllTableMakers();
