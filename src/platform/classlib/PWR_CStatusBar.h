#pragma once
// A status bar of text fields by id; a field of width -1 takes the space the others leave. A
// hidden field keeps its text and leaves its space to the field of width -1.
#include "platform/classlib/PWR_CView.h"

#include <vector>

class PWR_CStatusBar : public PWR_CView {
public:
    PWR_CStatusBar(PWR_CSubview* enclosure, const PWR_CRect& region);
    ~PWR_CStatusBar() override;

    void AddField(long fieldId, const std::string& text, UNITS width);
    void SetFieldText(long fieldId, const std::string& text);
    std::string GetFieldText(long fieldId) const;
    void ShowField(long fieldId, bool shown);
    bool IsFieldShown(long fieldId) const;
    void Draw(const PWR_CRect& clip) override;

private:
    struct Field {
        long id;
        std::string text;
        UNITS width;
        bool shown = true;
    };
    std::vector<Field> fields;
};
