#pragma once
// The one print manager of the application. Views are queued with the rectangle they print
// into and a page; a job then prints page after page on the GUI thread, drawing the page frame
// (date line, "Page: N", rule and footer) and asking every queued view to print itself. Views
// read the page being printed and may make the job longer while they draw.
#include "platform/classlib/PWR_CNotifier.h"
#include "platform/classlib/PWR_CRect.h"
#include "platform/classlib/PWR_CTypeInfo.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/XvtTypes.h"

#include <string>
#include <vector>

class PWR_CView;

class PWR_CPrintMgr : public PWR_CNotifier, public RWCollectable {
public:
    static constexpr long kTypeId = 20047;

    PWR_CPrintMgr();
    ~PWR_CPrintMgr() override;
    PWR_CPrintMgr(const PWR_CPrintMgr&) = delete;
    PWR_CPrintMgr& operator=(const PWR_CPrintMgr&) = delete;

    // Makes the application's print manager and hands it to the class library's global object;
    // later calls return the one already made.
    static PWR_CPrintMgr* ConstructPrintMgr();

    static const PWR_CTypeInfo& GetStaticTypeInfo();
    virtual const PWR_CTypeInfo* GetRunTimeTypeInfo() const;

    // page -2 queues the view on the page after the last one.
    virtual void Insert(const PWR_CView* view, const PWR_CRect& rect, long page);
    // page -1 removes every item of the view; returns how many items went.
    virtual long Remove(const PWR_CView* view, long page);
    // The views on the page in queue order; -2 is the last page, -1 every item.
    virtual std::vector<const PWR_CView*> GetQueue(long page) const;
    virtual void ClearQueue();
    // Prints the queue now; false when it is empty or the job could not start.
    virtual bool DoPrint(PRINT_RCD* record, const std::string& jobName);

    long GetPgNum() const { return pageNumber; }
    void SetPgNum(long page) { pageNumber = page; }
    long GetLastPg() const { return lastPage; }
    void SetLastPg(long page) { lastPage = page; }
    void SetProductName(std::string name) { productName = std::move(name); }
    // "Produced by " and the product name, then the maker and contact texts.
    std::string GetFooterText() const;

    static bool PrintThread(long manager);
    // The job's window while a job prints, else null.
    static WINDOW GetPrintWindow();

private:
    bool PrintPages();
    void DrawPageFrame(long page, long pageWidth, long pageHeight) const;
    void PrintPageItems(long page, long pageWidth, long pageHeight);

    RWOrdered printQueue;
    PRINT_RCD* printRecord = nullptr;
    std::string jobName;
    long lastPage = -1;
    WINDOW printWindow = nullptr;
    long pageNumber = 0;
    std::string productName;
    long ruleWidth = 1;
};
