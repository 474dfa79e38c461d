#pragma once
// The drawing surface of a class-library window: paints its views and hands on its events.
#include <QSize>
#include <QWidget>

class PWR_CWindow;

class PWR_QtCanvas : public QWidget {
public:
    PWR_QtCanvas(PWR_CWindow* owner, QSize preferred);
    QSize sizeHint() const override { return preferred; }
    // The window is going: events no longer reach it.
    void Release() { owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    PWR_CWindow* owner;
    QSize preferred;
};
