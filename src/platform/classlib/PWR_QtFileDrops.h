#pragma once
// Takes files dropped on a window: a drag that carries local files is accepted, and their paths
// go to the receiver when they are dropped; anything else is refused as before.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class PWR_QtFileDrops : public QObject {
public:
    using Receiver = std::function<void(const std::vector<std::string>& paths)>;

    PWR_QtFileDrops(Receiver receiver, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Receiver receiver;
};
