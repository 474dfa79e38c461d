/*
 * Keeps a queue of views and prints it as one job of framed pages. Insert adds an entry and raises
 * lastPage where needed. DoPrint stores the record and job name in members, because only the
 * manager itself is passed on, and PrintThread leads from there into PrintPages. That opens the
 * print window, walks from page 0 to lastPage and draws frame and views for each band. Views can
 * read pageNumber and change lastPage through the accessors while the job runs, and the queue is
 * emptied once the page loop ends.
 */
#include "print/PWR_CPrintMgr.h"

#include "print/IPrintItem.h"
#include "print/PWR_CPageFrame.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CView.h"
#include "platform/collect/RWDate.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_print.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Settings of the deliverable, appended to the footer as they stand.
constexpr const char* makerText = "";
constexpr const char* contactText = "";

// Owns the manager until the program ends; the class library's global object is given only a bare
// pointer.
std::unique_ptr<PWR_CPrintMgr> theManager;

std::string DateLine()
{
    const RWDate today;
    char text[64];
    std::snprintf(text, sizeof text, "%s %u, %u", today.monthName().data(), today.dayOfMonth(), today.year());
    return text;
}

} // namespace

PWR_CPrintMgr::PWR_CPrintMgr() = default;

PWR_CPrintMgr::~PWR_CPrintMgr()
{
    // The list holds bare pointers to the items Insert made with new, so they have to be deleted
    // here.
    printQueue.clearAndDestroy();
}

PWR_CPrintMgr* PWR_CPrintMgr::ConstructPrintMgr()
{
    if (!theManager) {
        theManager = std::make_unique<PWR_CPrintMgr>();
        PWR_CGlobalClassLib::SetPrintMgr(theManager.get());
    }
    return theManager.get();
}

const PWR_CTypeInfo& PWR_CPrintMgr::GetStaticTypeInfo()
{
    static const PWR_CTypeInfo info(kTypeId, "CPrintMgr");
    return info;
}

const PWR_CTypeInfo* PWR_CPrintMgr::GetRunTimeTypeInfo() const
{
    return &GetStaticTypeInfo();
}

void PWR_CPrintMgr::Insert(const PWR_CView* view, const PWR_CRect& rect, long page)
{
    // lastPage starts at -1, so the first view queued with -2 lands on page 0 and the next on page
    // 1.
    if (page == -2)
        page = lastPage + 1;
    // An explicit page can only raise the end of the job: with lastPage 2, page 5 makes it 5 and
    // page 0 leaves it at 2.
    if (page > lastPage)
        lastPage = page;
    printQueue.append(new IPrintItem(view, rect, page));
}

long PWR_CPrintMgr::Remove(const PWR_CView* view, long page)
{
    long removed = 0;
    // Walks backwards because removeAt shifts the later entries down. Going forwards, with matches
    // at 1 and 2, removing 1 would move the second match to 1 and the walk would step over it.
    for (std::size_t index = printQueue.entries(); index-- > 0;) {
        const auto* item = static_cast<const IPrintItem*>(printQueue.at(index));
        if (item->GetView() == view && (page == -1 || item->GetPage() == page)) {
            delete printQueue.removeAt(index);
            ++removed;
        }
    }
    return removed;
}

std::vector<const PWR_CView*> PWR_CPrintMgr::GetQueue(long page) const
{
    // Here -2 means the last page itself, not the one after it as in Insert. While lastPage is -1
    // it turns into -1 and so selects every entry.
    if (page == -2)
        page = lastPage;
    std::vector<const PWR_CView*> views;
    for (const RWCollectable* entry : printQueue) {
        const auto* item = static_cast<const IPrintItem*>(entry);
        if (page == -1 || item->GetPage() == page)
            views.push_back(item->GetView());
    }
    return views;
}

void PWR_CPrintMgr::ClearQueue()
{
    printQueue.clearAndDestroy();
    // Back to the starting value, so that the next view queued with -2 opens a new job at page 0.
    lastPage = -1;
}

bool PWR_CPrintMgr::DoPrint(PRINT_RCD* record, const std::string& name)
{
    printRecord = record;
    jobName = name;
    if (printQueue.isEmpty())
        return false;
    return xvt_print_start_thread(&PWR_CPrintMgr::PrintThread, reinterpret_cast<long>(this));
}

std::string PWR_CPrintMgr::GetFooterText() const
{
    // The parts are joined without a separator, so any space between them has to come with the
    // texts.
    return "Produced by " + productName + makerText + contactText;
}

bool PWR_CPrintMgr::PrintThread(long manager)
{
    return reinterpret_cast<PWR_CPrintMgr*>(manager)->PrintPages();
}

WINDOW PWR_CPrintMgr::GetPrintWindow()
{
    const PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    return manager != nullptr ? manager->printWindow : nullptr;
}

// Runs synchronously on the GUI thread: the views and the queue cannot change under it.
bool PWR_CPrintMgr::PrintPages()
{
    if (printRecord == nullptr)
        return false;
    printWindow = xvt_print_create_win(printRecord, jobName.c_str());
    if (printWindow == nullptr)
        return false;
    PWR_CGlobalClassLib::SetPrintWindow(printWindow);
    long pageHeight = 0;
    long pageWidth = 0;
    long verticalResolution = 0;
    long horizontalResolution = 0;
    const PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication();
    xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, application != nullptr ? application->GetPrintRecord() : printRecord,
                   &pageHeight, &pageWidth, &verticalResolution, &horizontalResolution);
    // A rule as thick as one dot of a 300 dpi printer.
    ruleWidth = std::max(1L, horizontalResolution / 300);
    // lastPage is read afresh for every page, so a view that calls SetLastPg(2) while page 0
    // prints makes the job run on through pages 1 and 2.
    for (long page = 0; page <= lastPage; ++page) {
        // Leaves the loop rather than the method, so the window is still destroyed and the queue
        // emptied below.
        if (!xvt_print_open_page(printRecord))
            break;
        pageNumber = page;
        // The page is drawn again for each band, so a view must draw the same content each time it
        // is asked for the same page.
        while (xvt_print_get_next_band())
            PrintPageItems(page, pageWidth, pageHeight);
        if (!xvt_print_close_page(printRecord))
            break;
    }
    PWR_CGlobalClassLib::SetPrintWindow(nullptr);
    // The member is cleared first, so GetPrintWindow already answers null while the window is
    // being destroyed.
    WINDOW finished = printWindow;
    printWindow = nullptr;
    xvt_print_destroy_win(finished);
    ClearQueue();
    return true;
}

void PWR_CPrintMgr::PrintPageItems(long page, long pageWidth, long pageHeight)
{
    // Copied first: a view may queue or remove items while it prints.
    std::vector<const IPrintItem*> items;
    for (const RWCollectable* entry : printQueue)
        items.push_back(static_cast<const IPrintItem*>(entry));
    // Each item is drawn on every page, whatever page it was queued for; a view finds out through
    // GetPgNum which part of itself is due.
    for (const IPrintItem* item : items) {
        DrawPageFrame(page, pageWidth, pageHeight);
        const_cast<PWR_CView*>(item->GetView())->DoPrintDraw(item->GetRect());
    }
}

void PWR_CPrintMgr::DrawPageFrame(long page, long pageWidth, long pageHeight) const
{
    const PWR_CPageFrame frame(pageWidth, pageHeight);
    // Set before anything is measured, since the text widths and font metrics below depend on the
    // current font.
    xvt_dwin_set_font(printWindow, XvtFont("helvetica", XVT_FS_BOLD, 8));
    xvt_dwin_set_fore_color(printWindow, COLOR_BLACK);
    xvt_dwin_set_draw_mode(printWindow, M_COPY);
    const int left = static_cast<int>(frame.GetHorizontalMargin());
    const int top = static_cast<int>(frame.GetVerticalMargin());
    xvt_dwin_draw_text(printWindow, left, top, DateLine());

    const int ruleY = static_cast<int>(frame.GetRuleY());
    const CPEN pen{static_cast<int>(ruleWidth), PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(printWindow, &pen);
    xvt_dwin_draw_set_pos(printWindow, PNT{0, ruleY});
    xvt_dwin_draw_line(printWindow, PNT{static_cast<int>(pageWidth), ruleY});

    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(printWindow, &leading, &ascent, &descent);
    const std::string footer = GetFooterText();
    // Centred on the full page width: a footer 600 wide on a page of 2400 starts at 900.
    const int footerX = static_cast<int>((pageWidth - xvt_dwin_get_text_width(printWindow, footer)) / 2);
    xvt_dwin_draw_text(printWindow, footerX, ruleY + leading + ascent + descent, footer);

    const std::string pageText = "Page: " + std::to_string(page + 1);
    const long pageX = frame.RightAlignedX(xvt_dwin_get_text_width(printWindow, pageText));
    xvt_dwin_draw_text(printWindow, static_cast<int>(pageX), top, pageText);
}
