#include "platform/toolkit/XvtHelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 40;
constexpr int kLeastWidth = 600;
constexpr int kLeastHeight = 450;

QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr)
            return widget;
    }
    return nullptr;
}

} // namespace

XvtHelpWindow::XvtHelpWindow(const QString& folder)
    : QWidget(nullptr, Qt::Window), browser(new QTextBrowser), back(new QPushButton("< Back")),
      forward(new QPushButton("Forward >"))
{
    setWindowTitle("Help");
    browser->setOpenLinks(true);
    browser->setSearchPaths({folder});
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser);
}

QRect XvtHelpWindow::FirstPlace(const QRect& available)
{
    const int width = std::min(std::max(available.width() / 2, kLeastWidth), available.width());
    const int height = std::min(std::max(available.height() - 2 * kMargin, kLeastHeight), available.height());
    const int left = std::max(available.left(), available.right() + 1 - kMargin - width);
    const int top = std::max(available.top(), std::min(available.top() + kMargin, available.bottom() + 1 - height));
    return QRect(left, top, width, height);
}

void XvtHelpWindow::ComeForward()
{
    QWidget* modal = QApplication::activeModalWidget();
    StandOver(modal != nullptr && modal != this ? modal : MainWindow());
    if (!placed && QGuiApplication::primaryScreen() != nullptr) {
        setGeometry(FirstPlace(QGuiApplication::primaryScreen()->availableGeometry()));
        placed = true;
    }
    show();
    raise();
    activateWindow();
}

// A window stands over its parent; a modal dialog lets its own windows be used while it runs.
void XvtHelpWindow::StandOver(QWidget* host)
{
    if (parentWidget() == host)
        return;
    if (parentWidget() != nullptr)
        parentWidget()->removeEventFilter(this);
    const QRect frame = geometry();
    setParent(host, Qt::Window);
    setGeometry(frame);
    if (host != nullptr)
        host->installEventFilter(this);
}

// When the dialog it stands over goes, the window stays open over the main window.
bool XvtHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide && qobject_cast<QMainWindow*>(watched) == nullptr) {
        const bool shown = isVisible();
        StandOver(MainWindow());
        if (shown)
            show();
    }
    return QWidget::eventFilter(watched, event);
}
