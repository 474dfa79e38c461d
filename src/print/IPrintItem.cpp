#include "print/IPrintItem.h"

// Does not delete the view, which the item only points to.
IPrintItem::~IPrintItem() = default;
