#include "search/PSerializedHost.h"

#include "search/PSerializedProgress.h"

bool PSerializedHost::IsWindowOpen(const PDependentWindow* window) const
{
    std::lock_guard hold(itsLock);
    return itsHost.IsWindowOpen(window);
}

void PSerializedHost::BringToFront(PDependentWindow* window)
{
    std::lock_guard hold(itsLock);
    itsHost.BringToFront(window);
}

void PSerializedHost::CloseWindow(PDependentWindow* window)
{
    std::lock_guard hold(itsLock);
    itsHost.CloseWindow(window);
}

void PSerializedHost::UpdateFrontMenus()
{
    std::lock_guard hold(itsLock);
    itsHost.UpdateFrontMenus();
}

void PSerializedHost::CurrentPairChanged()
{
    std::lock_guard hold(itsLock);
    itsHost.CurrentPairChanged();
}

void PSerializedHost::ShowSearchResultsWindow(PPrimerDesignDoc& document)
{
    std::lock_guard hold(itsLock);
    itsHost.ShowSearchResultsWindow(document);
}

void PSerializedHost::CloseAllWindows(PPrimerDesignDoc& document)
{
    std::lock_guard hold(itsLock);
    itsHost.CloseAllWindows(document);
}

std::optional<std::vector<std::string>> PSerializedHost::ChooseFalsePrimingFiles()
{
    std::lock_guard hold(itsLock);
    return itsHost.ChooseFalsePrimingFiles();
}

bool PSerializedHost::ImportFalsePrimingFile(const std::string& path)
{
    std::lock_guard hold(itsLock);
    return itsHost.ImportFalsePrimingFile(path);
}

std::optional<std::string> PSerializedHost::AskFolder(const std::string& prompt)
{
    std::lock_guard hold(itsLock);
    return itsHost.AskFolder(prompt);
}

std::optional<std::string> PSerializedHost::AskAppendFile(const std::string& prompt)
{
    std::lock_guard hold(itsLock);
    return itsHost.AskAppendFile(prompt);
}

PSequenceFileLetters::Outcome PSerializedHost::ReadSequenceFile(const std::string& path)
{
    std::lock_guard hold(itsLock);
    return itsHost.ReadSequenceFile(path);
}

std::string PSerializedHost::GetCurrentSequenceName() const
{
    std::lock_guard hold(itsLock);
    return itsHost.GetCurrentSequenceName();
}

std::unique_ptr<PSearchProgress> PSerializedHost::OpenSearchProgress(PPrimerDesignDoc& document)
{
    std::lock_guard hold(itsLock);
    return std::make_unique<PSerializedProgress>(itsHost.OpenSearchProgress(document), itsLock);
}
