#pragma once
// Files dropped on a window go to a receiver; drags that carry no local file are refused as
// before.
#include <functional>
#include <string>
#include <vector>

class PWR_CWindow;

class PWR_CFileDrops {
public:
    using Receiver = std::function<void(const std::vector<std::string>& paths)>;

    static void Accept(PWR_CWindow& window, Receiver receiver);
};
