#pragma once
// The Help window: the page, with Back and Forward buttons over it. It stands over the window
// the user works in, so that it is never hidden behind it: over a modal dialog while one runs
// (where it can still be read and scrolled), otherwise over the main window.
#include <QRect>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class XvtHelpWindow : public QWidget {
public:
    explicit XvtHelpWindow(const QString& folder);

    // Shows the window in front of the window the user works in.
    void ComeForward();
    QTextBrowser* GetBrowser() const { return browser; }
    QPushButton* GetBackButton() const { return back; }
    QPushButton* GetForwardButton() const { return forward; }

    // Where the window first opens in the screen's available area: on the right, half the width
    // and the height less a margin, never smaller than 600 x 450 while the area allows it.
    static QRect FirstPlace(const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StandOver(QWidget* host);

    QTextBrowser* browser;
    QPushButton* back;
    QPushButton* forward;
    bool placed = false;
};
