#pragma once
// Tells a menu button when the pointer enters or leaves it.
#include <QObject>

class PWR_CMenuButton;

class PWR_QtHoverFilter : public QObject {
public:
    PWR_QtHoverFilter(PWR_CMenuButton* button, QObject* parent);
    void Release() { button = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PWR_CMenuButton* button;
};
