#pragma once
// Watches a native control: focus, pointer entry and keys go to its class-library view.
#include <QObject>

class PWR_CNativeView;
class QFocusEvent;

class PWR_QtNativeFilter : public QObject {
public:
    PWR_QtNativeFilter(PWR_CNativeView* view, QObject* parent);
    void Release() { view = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands the control a plain focus instead, for a view that keeps its caret; true when done.
    bool IsOpeningFocusKeptAsPlain(QObject* watched, QFocusEvent* focus);

    PWR_CNativeView* view;
    bool redelivering = false;
};
