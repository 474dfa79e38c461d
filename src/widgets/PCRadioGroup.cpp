#include "widgets/PCRadioGroup.h"

#include "platform/classlib/PWR_CText.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>

namespace {

bool HasId(const PWR_CView& view, long buttonId, const std::string&)
{
    return view.GetId() == buttonId;
}

bool HasTitle(const PWR_CView& view, long, const std::string& title)
{
    return view.GetTitle() == title;
}

PWR_CPoint GroupOrigin(PWR_CSubview* enclosure, const PWR_CPoint& point, const std::string& label)
{
    if (label.empty())
        return point;
    auto* text = new PWR_CText(enclosure, point, label);
    return PWR_CPoint(point.x, point.y + text->GetFrame().Height());
}

} // namespace

PCRadioGroup::PCRadioGroup(PWR_CSubview* enclosure, const PWR_CPoint& point, bool isFramed, const std::string& label)
    : PWR_CSubview(enclosure, PWR_CRect(point, point)), framed(isFramed)
{
    const PWR_CPoint origin = GroupOrigin(enclosure, point, label);
    SetFrameOnly(PWR_CRect(origin.x, origin.y, origin.x, point.y));
}

PCRadioGroup::~PCRadioGroup() = default;

const PWR_CTypeInfo& PCRadioGroup::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(8888, "PCRadioGroup", {&PWR_CSubview::StaticTypeInfo()});
    return info;
}

const PWR_CTypeInfo* PCRadioGroup::GetRunTimeTypeInfo() const
{
    return &StaticTypeInfo();
}

long PCRadioGroup::AddButton(const PWR_CPoint& point, const std::string& title, long command, long attributes,
                             GLUETYPE glue)
{
    const UNITS x0 = std::max(point.x, static_cast<UNITS>(borderSpace));
    const UNITS y0 = std::max(point.y, static_cast<UNITS>(borderSpace));
    const auto mark = static_cast<UNITS>(xvt_vobj_get_attr(nullptr, ATTR_CTL_RADIO_SIZE));
    const auto textWidth = static_cast<UNITS>(font.GetTextWidth(title) + 5);
    const PWR_CRect region(x0, y0, x0 + mark + textWidth, y0 + mark);
    GrowToHold(region);
    auto* button = new PNRadioButton(this, region, this, attributes, title);
    // The button may have grown to show its title in its own font.
    GrowToHold(button->GetFrame());
    button->SetGlue(glue);
    button->SetCommand(command);
    return button->GetId();
}

void PCRadioGroup::GrowToHold(const PWR_CRect& region)
{
    const PWR_CRect frame = GetFrame();
    const auto border = static_cast<UNITS>(borderSpace);
    const PWR_CRect placed = region.Offset(frame.left + border, frame.top + border);
    const PWR_CRect grown(std::min(frame.left, placed.left), std::min(frame.top, placed.top),
                          std::max(frame.right, placed.right), std::max(frame.bottom, placed.bottom));
    SetFrameOnly(grown);
    PlacementChanged();
}

long PCRadioGroup::AddButtons(const std::string* titles, long count, long firstCommand, long attributes,
                              long initiallySelected, float spacing, int direction)
{
    long firstId = -1;
    const auto mark = static_cast<float>(xvt_vobj_get_attr(nullptr, ATTR_CTL_RADIO_SIZE));
    PWR_CPoint point = direction == 0 ? PWR_CPoint(GetFrame().Width(), 0) : PWR_CPoint(0, GetFrame().Height());
    for (long i = 0; i < count; ++i) {
        const long id = AddButton(point, titles[i], firstCommand + i, attributes);
        if (firstId == -1)
            firstId = id;
        if (direction == 0)
            point.y += spacing + mark;
        else
            point.x += spacing + static_cast<float>(font.GetTextWidth(titles[i]) + 5) + mark;
    }
    const PWR_CRect frame = GetFrame();
    const auto twice = static_cast<UNITS>(2 * borderSpace);
    SetFrameOnly(PWR_CRect(frame.left, frame.top, frame.right + twice, frame.bottom + twice));
    PlacementChanged();
    if (initiallySelected != 0 && firstId != -1)
        SetSelectedButton(firstId + initiallySelected - 1);
    return firstId;
}

void PCRadioGroup::Select(bool (*matches)(const PWR_CView&, long, const std::string&), long buttonId,
                          const std::string& title)
{
    PNRadioButton* checked = nullptr;
    for (PWR_CView* view : GetSubviews()) {
        auto* button = dynamic_cast<PNRadioButton*>(view);
        if (button != nullptr && matches(*button, buttonId, title))
            checked = button;
    }
    if (checked == nullptr)
        return;
    selected = checked->GetId();
    for (PWR_CView* view : GetSubviews()) {
        if (auto* button = dynamic_cast<PNRadioButton*>(view))
            button->Check(button == checked);
    }
}

void PCRadioGroup::SetSelectedButton(long buttonId)
{
    Select(HasId, buttonId, std::string());
}

void PCRadioGroup::SetSelectedButton(const std::string& title)
{
    Select(HasTitle, 0, title);
}

void PCRadioGroup::SetBorderSpace(long space)
{
    borderSpace = space;
    PWR_CRect bounds(0, 0, 1, 1);
    bool first = true;
    for (PWR_CView* view : GetSubviews()) {
        bounds = first ? view->GetFrame() : bounds.Union(view->GetFrame());
        first = false;
    }
    const auto n = static_cast<UNITS>(space);
    const PWR_CRect frame = GetFrame();
    PWR_CView::Size(PWR_CRect(frame.left, frame.top, frame.left + bounds.Width() + 2 * n,
                              frame.top + bounds.Height() + 2 * n));
    for (PWR_CView* view : GetSubviews())
        view->Move(view->GetFrame().TopLeft() + PWR_CPoint(n - bounds.left, n - bounds.top));
}

void PCRadioGroup::RemoveButton(long buttonId)
{
    if (buttonId == -1)
        return;
    PNRadioButton* button = GetButton(buttonId);
    if (button == nullptr)
        return;
    delete button;
    if (selected == buttonId)
        selected = -1;
}

PNRadioButton* PCRadioGroup::GetButton(long buttonId) const
{
    return dynamic_cast<PNRadioButton*>(FindSubview(buttonId));
}

void PCRadioGroup::Draw(const PWR_CRect& clip)
{
    PWR_CSubview::Draw(clip);
    if (!IsShown() || !framed)
        return;
    WINDOW win = GetXVTWindow();
    const RCT r = GetGlobalFrame().ToRCT();
    const CPEN grey{1, PAT_SOLID, P_SOLID, COLOR_GRAY};
    const CPEN white{1, PAT_SOLID, P_SOLID, COLOR_WHITE};
    xvt_dwin_set_cpen(win, &grey);
    xvt_dwin_draw_set_pos(win, PNT{r.left, r.bottom});
    xvt_dwin_draw_line(win, PNT{r.left, r.top});
    xvt_dwin_draw_line(win, PNT{r.right - 1, r.top});
    xvt_dwin_set_cpen(win, &white);
    xvt_dwin_draw_line(win, PNT{r.right - 1, r.bottom - 1});
    xvt_dwin_draw_line(win, PNT{r.left, r.bottom - 1});
}
