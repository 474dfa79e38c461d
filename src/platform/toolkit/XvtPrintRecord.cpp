#include "platform/toolkit/XvtPrintRecord.h"

#include "platform/toolkit/XvtQt.h"

#include <QPageSize>
#include <QPrinter>

XvtPrintRecord::XvtPrintRecord() : printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(true);
}

XvtPrintRecord::~XvtPrintRecord() = default;

void XvtPrintRecord::SetOutputFile(const std::string& pdfPath)
{
    outputFile = pdfPath;
    printer->setOutputFormat(pdfPath.empty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    printer->setOutputFileName(XvtToQString(pdfPath));
}

bool XvtPrintRecord::IsValid() const
{
    return !outputFile.empty() || printer->isValid();
}
