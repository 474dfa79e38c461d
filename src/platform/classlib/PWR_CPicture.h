#pragma once
// A picture of the resources by image id, sized to the image.
#include "platform/classlib/PWR_CView.h"

class PWR_CPicture : public PWR_CView {
public:
    PWR_CPicture(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long imageId);

    long GetImageId() const { return imageId; }
    void Draw(const PWR_CRect& clip) override;

private:
    long imageId;
    std::string path;
};
