#include "platform/toolkit/XvtDrawPort.h"

#include "platform/toolkit/XvtQt.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include <vector>

XvtDrawPort::XvtDrawPort(QWidget* widget, XvtWindowSink* sink) : widget(widget), device(widget), sink(sink)
{
}

XvtDrawPort::XvtDrawPort(QPaintDevice* device) : device(device)
{
}

XvtDrawPort::~XvtDrawPort() = default;

QPaintDevice* XvtDrawPort::GetDevice() const
{
    return device;
}

void XvtDrawPort::BeginPaint(QPainter* activePainter)
{
    painter = activePainter;
}

void XvtDrawPort::EndPaint()
{
    painter = nullptr;
}

bool XvtDrawPort::PrepareToDraw()
{
    if (painter == nullptr) {
        Invalidate(nullptr);
        return false;
    }
    painter->setCompositionMode(drawMode == M_XOR ? QPainter::RasterOp_SourceXorDestination
                                                  : QPainter::CompositionMode_SourceOver);
    return true;
}

void XvtDrawPort::ApplyPenAndBrush()
{
    if (pen.pat == PAT_HOLLOW || pen.pat == PAT_NONE) {
        painter->setPen(Qt::NoPen);
    } else {
        QPen qpen(XvtToQColor(pen.color));
        qpen.setWidth(pen.width);
        qpen.setStyle(pen.style == P_DOT ? Qt::DotLine : pen.style == P_DASH ? Qt::DashLine : Qt::SolidLine);
        painter->setPen(qpen);
    }
    if (brush.pat == PAT_HOLLOW || brush.pat == PAT_NONE)
        painter->setBrush(Qt::NoBrush);
    else
        painter->setBrush(XvtToQColor(brush.color));
}

void XvtDrawPort::SetClip(const RCT* rect)
{
    if (painter == nullptr)
        return;
    if (rect == nullptr)
        painter->setClipping(false);
    else
        painter->setClipRect(XvtToQRect(*rect));
}

void XvtDrawPort::DrawRect(const RCT& rect)
{
    if (!PrepareToDraw())
        return;
    ApplyPenAndBrush();
    painter->drawRect(ShapeRect(rect));
}

void XvtDrawPort::DrawOval(const RCT& rect)
{
    if (!PrepareToDraw())
        return;
    ApplyPenAndBrush();
    painter->drawEllipse(ShapeRect(rect));
}

QRect XvtDrawPort::ShapeRect(const RCT& rect) const
{
    const int inset = painter->pen().style() == Qt::NoPen ? 0 : 1;
    return QRect(rect.left, rect.top, rect.right - rect.left - inset, rect.bottom - rect.top - inset);
}

void XvtDrawPort::DrawLineTo(PNT point)
{
    const PNT from = position;
    position = point;
    if (!PrepareToDraw())
        return;
    ApplyPenAndBrush();
    painter->drawLine(from.h, from.v, point.h, point.v);
}

void XvtDrawPort::DrawPolygon(const PNT* points, int count)
{
    if (!PrepareToDraw() || points == nullptr || count < 2)
        return;
    ApplyPenAndBrush();
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].h, points[i].v);
    painter->drawPolygon(polygon);
}

void XvtDrawPort::DrawPolyline(const PNT* points, int count)
{
    if (!PrepareToDraw() || points == nullptr || count < 2)
        return;
    ApplyPenAndBrush();
    QPolygon line;
    for (int i = 0; i < count; ++i)
        line << QPoint(points[i].h, points[i].v);
    painter->drawPolyline(line);
}

void XvtDrawPort::DrawText(int x, int baseline, const std::string& text)
{
    if (!PrepareToDraw())
        return;
    const QString shown = XvtToQString(font.MapText(text));
    painter->setFont(QFont(XvtToQFont(font), device));
    if (opaqueText) {
        const QFontMetrics metrics(painter->font(), device);
        painter->fillRect(QRect(x, baseline - metrics.ascent(), metrics.horizontalAdvance(shown), metrics.height()),
                          XvtToQColor(backColor));
    }
    painter->setPen(XvtToQColor(foreColor));
    painter->drawText(x, baseline, shown);
}

void XvtDrawPort::DrawImage(const std::string& imagePath, const RCT& dest)
{
    if (!PrepareToDraw())
        return;
    const QImage image(XvtToQString(imagePath));
    if (!image.isNull())
        painter->drawImage(XvtToQRect(dest), image);
}

const QFont& XvtDrawPort::PitchedFont(int pitch)
{
    QPaintDevice* const drawnOn = GetDevice();
    if (!pitchedFont || pitchedFrom != font || pitchedPitch != pitch || pitchedDevice != drawnOn) {
        pitchedFont = std::make_unique<QFont>(XvtToQFont(font), drawnOn);
        const qreal advance = QFontMetricsF(*pitchedFont, drawnOn).horizontalAdvance(QLatin1Char('M'));
        pitchedFont->setLetterSpacing(QFont::AbsoluteSpacing, pitch - advance);
        pitchedFrom = font;
        pitchedPitch = pitch;
        pitchedDevice = drawnOn;
    }
    return *pitchedFont;
}

int XvtDrawPort::TextWidth(const std::string& text) const
{
    const QFontMetrics metrics(QFont(XvtToQFont(font), device), device);
    return metrics.horizontalAdvance(XvtToQString(font.MapText(text)));
}

void XvtDrawPort::FontMetrics(int* leading, int* ascent, int* descent) const
{
    const QFontMetrics metrics(QFont(XvtToQFont(font), device), device);
    if (leading != nullptr)
        *leading = metrics.leading();
    if (ascent != nullptr)
        *ascent = metrics.ascent();
    if (descent != nullptr)
        *descent = metrics.descent();
}

RCT XvtDrawPort::GetCaretRect() const
{
    return RCT{caretPosition.h, caretPosition.v, caretPosition.h + caretWidth, caretPosition.v + caretHeight};
}

void XvtDrawPort::SetCaret(PNT topLeft, int width, int height)
{
    RCT area = GetCaretRect();
    Invalidate(&area);
    caretPosition = topLeft;
    caretWidth = width > 0 ? width : 1;
    caretHeight = height > 0 ? height : 1;
    area = GetCaretRect();
    Invalidate(&area);
}

void XvtDrawPort::SetCaretVisible(bool visible)
{
    caretVisible = visible;
    const RCT area = GetCaretRect();
    Invalidate(&area);
}

void XvtDrawPort::DrawCaret()
{
    if (painter == nullptr || !caretVisible)
        return;
    painter->save();
    painter->setClipping(false);
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->fillRect(XvtToQRect(GetCaretRect()), Qt::white);
    painter->restore();
}

void XvtDrawPort::Invalidate(const RCT* rect)
{
    if (widget == nullptr)
        return;
    if (rect == nullptr)
        widget->update();
    else
        widget->update(XvtToQRect(*rect));
}

void XvtDrawPort::UpdateNow()
{
    if (widget != nullptr)
        widget->repaint();
}
