#pragma once
// A print record: where a job goes (a printer, or a PDF file) and its page set-up.
#include <memory>
#include <string>

class QPrinter;

class XvtPrintRecord {
public:
    XvtPrintRecord();
    ~XvtPrintRecord();
    XvtPrintRecord(const XvtPrintRecord&) = delete;
    XvtPrintRecord& operator=(const XvtPrintRecord&) = delete;

    // An empty path sends jobs to the system's default printer again.
    void SetOutputFile(const std::string& pdfPath);
    const std::string& GetOutputFile() const { return outputFile; }
    bool IsValid() const;
    QPrinter& GetPrinter() { return *printer; }

private:
    std::unique_ptr<QPrinter> printer;
    std::string outputFile;
};
