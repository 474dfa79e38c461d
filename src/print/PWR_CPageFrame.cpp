/*
 * Works out both margins from the page size, dropping fractions: width 2480 gives 99.
 */
#include "print/PWR_CPageFrame.h"

PWR_CPageFrame::PWR_CPageFrame(long pageWidth, long pageHeight)
    : pageWidth(pageWidth), pageHeight(pageHeight), horizontalMargin(static_cast<long>(pageWidth * 0.04)),
      verticalMargin(static_cast<long>(pageHeight * 0.03))
{
}
