#pragma once

#include "platform/classlib/PWR_CFont.h"
#include "platform/classlib/PWR_CSubview.h"

#include <string>

class PNRadioButton;

// The program's group of radio buttons: it sizes itself around them, keeps the id of the
// checked one and may draw an etched frame.
class PCRadioGroup : public PWR_CSubview {
public:
    PCRadioGroup(PWR_CSubview* enclosure, const PWR_CPoint& point, bool framed, const std::string& label);
    ~PCRadioGroup() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;
    void Draw(const PWR_CRect& clip) override;

    void SetSelectedButton(const std::string& title);
    void SetSelectedButton(long buttonId);
    void SetBorderSpace(long space);
    long GetSelectedButton() const { return selected; }
    long GetBorderSpace() const { return borderSpace; }
    long AddButton(const PWR_CPoint& point, const std::string& title, long command, long attributes = 0,
                   GLUETYPE glue = NULLSTICKY);
    // Titles come from a table in place of string resources; returns the first id, -1 for none.
    long AddButtons(const std::string* titles, long count, long firstCommand, long attributes, long initiallySelected,
                    float spacing, int direction);
    void RemoveButton(long buttonId);
    PNRadioButton* GetButton(long buttonId) const;

private:
    // Grows the frame to the right and down until it holds the region of a button.
    void GrowToHold(const PWR_CRect& region);
    void Select(bool (*matches)(const PWR_CView&, long, const std::string&), long buttonId, const std::string& title);

    PWR_CFont font{"helvetica", XVT_FS_BOLD, 8};
    long selected = -1;
    long borderSpace = 2;
    bool framed;
};
