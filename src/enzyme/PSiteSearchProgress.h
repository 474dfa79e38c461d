#pragma once

// What a site search shows while it runs and how it learns of a cancel. The progress window
// implements it.
class PSiteSearchProgress {
public:
    virtual ~PSiteSearchProgress() = default;

    // False once the user has cancelled.
    virtual bool IsRunning() = 0;
    // The index of the last item searched; lets pending events run.
    virtual void SetValue(int value) = 0;
};
