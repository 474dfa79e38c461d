#pragma once
// The drawing surface behind a toolkit WINDOW. Drawing happens only while a painter is active
// (a paint event or a print page); a drawing call outside it asks for a repaint instead, so
// that the owner draws everything from its state in the next paint event.
#include "platform/toolkit/XvtFont.h"
#include "platform/toolkit/XvtTypes.h"

#include <memory>
#include <string>

class QFont;
class QPainter;
class QRect;
class QPaintDevice;
class QWidget;
class XvtWindowSink;

class XvtDrawPort {
public:
    explicit XvtDrawPort(QWidget* widget, XvtWindowSink* sink = nullptr);
    explicit XvtDrawPort(QPaintDevice* device);
    ~XvtDrawPort();
    XvtDrawPort(const XvtDrawPort&) = delete;
    XvtDrawPort& operator=(const XvtDrawPort&) = delete;

    void BeginPaint(QPainter* painter);
    void EndPaint();
    QPainter* GetPainter() const { return painter; }
    bool IsPainting() const { return painter != nullptr; }
    QWidget* GetWidget() const { return widget; }
    QPaintDevice* GetDevice() const;
    XvtWindowSink* GetSink() const { return sink; }
    void SetSink(XvtWindowSink* newSink) { sink = newSink; }

    void SetPen(const CPEN& newPen) { pen = newPen; }
    const CPEN& GetPen() const { return pen; }
    void SetBrush(const CBRUSH& newBrush) { brush = newBrush; }
    const CBRUSH& GetBrush() const { return brush; }
    void SetFont(const XvtFont& newFont) { font = newFont; }
    const XvtFont& GetFont() const { return font; }
    void SetForeColor(COLOR color) { foreColor = color; }
    COLOR GetForeColor() const { return foreColor; }
    void SetBackColor(COLOR color) { backColor = color; }
    void SetOpaqueText(bool opaque) { opaqueText = opaque; }
    void SetDrawMode(XvtDrawMode mode) { drawMode = mode; }
    void SetClip(const RCT* rect);
    void SetPosition(PNT point) { position = point; }
    PNT GetPosition() const { return position; }

    void DrawRect(const RCT& rect);
    void DrawLineTo(PNT point);
    void DrawPolygon(const PNT* points, int count);
    void DrawPolyline(const PNT* points, int count);
    void DrawOval(const RCT& rect);
    void DrawText(int x, int baseline, const std::string& text);
    void DrawImage(const std::string& imagePath, const RCT& dest);
    int TextWidth(const std::string& text) const;
    // The port's font with its letters `pitch` pixels apart. Made again only when the font,
    // the pitch or the device has changed: text drawn letter group by letter group would
    // otherwise look the font up for every group.
    const QFont& PitchedFont(int pitch);
    void FontMetrics(int* leading, int* ascent, int* descent) const;

    // The text caret: drawn over the window's contents at the end of each paint event.
    void SetCaret(PNT topLeft, int width, int height);
    void SetCaretVisible(bool visible);
    bool IsCaretVisible() const { return caretVisible; }
    RCT GetCaretRect() const;
    void DrawCaret();

    void Invalidate(const RCT* rect);
    void UpdateNow();

private:
    bool PrepareToDraw();
    void ApplyPenAndBrush();
    // The rectangle a shape fills: a framing pen takes the right and bottom edges inside.
    QRect ShapeRect(const RCT& rect) const;

    QWidget* widget = nullptr;
    QPaintDevice* device = nullptr;
    XvtWindowSink* sink = nullptr;
    QPainter* painter = nullptr;
    CPEN pen;
    CBRUSH brush;
    XvtFont font;
    COLOR foreColor = COLOR_BLACK;
    COLOR backColor = COLOR_WHITE;
    bool opaqueText = false;
    XvtDrawMode drawMode = M_COPY;
    PNT position;
    PNT caretPosition;
    int caretWidth = 2;
    int caretHeight = 12;
    bool caretVisible = false;
    std::unique_ptr<QFont> pitchedFont;
    XvtFont pitchedFrom;
    int pitchedPitch = 0;
    QPaintDevice* pitchedDevice = nullptr;
};
