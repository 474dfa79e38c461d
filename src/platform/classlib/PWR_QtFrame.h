#pragma once
// The outer Qt widget of a window (sub-window, stand-alone or dialog frame): a close from the
// window system becomes the class library's close request.
#include "platform/classlib/PWR_CWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>

template <class Base>
class PWR_QtFrame : public Base {
public:
    template <class... Args>
    explicit PWR_QtFrame(PWR_CWindow* owner, Args&&... args) : Base(std::forward<Args>(args)...), owner(owner) {}
    void Release() { owner = nullptr; }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && owner != nullptr && !owner->IsClosed())
            owner->HandleActivated();
        return Base::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (owner == nullptr || owner->IsClosed()) {
            event->accept();
            return;
        }
        event->ignore();
        owner->HandleCloseRequest();
    }

private:
    PWR_CWindow* owner;
};

class PWR_QtDialog : public PWR_QtFrame<QDialog> {
public:
    PWR_QtDialog(PWR_CWindow* owner, QWidget* parent) : PWR_QtFrame<QDialog>(owner, parent), window(owner) {}
    void Release()
    {
        window = nullptr;
        PWR_QtFrame<QDialog>::Release();
    }
    void reject() override
    {
        if (window != nullptr && !window->IsClosed())
            window->HandleCloseRequest();
        else
            QDialog::reject();
    }

private:
    PWR_CWindow* window;
};
