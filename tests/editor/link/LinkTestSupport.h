#pragma once

#include "tests/support/Hex.h"
#include "tests/support/MessagePump.h"

#include "editor/link/ModuleLink.h"
#include "tools/emulator/ModuleFrameWriter.h"

#include <gtest/gtest.h>
#include <mutex>

// A progress window stand-in: keeps the last progress, every status text and the launches.
class FakeProgress : public ProgressSink
{
public:
    void setStatusText (const juce::String& text) override
    {
        const std::lock_guard<std::mutex> l (lock);
        statusTexts.add (text);
    }

    void setSharedProgress (double value) override { progress = value; }
    void launch() override                     { ++launches; }

    juce::StringArray getStatusTexts() const
    {
        const std::lock_guard<std::mutex> l (lock);
        return statusTexts;
    }

    std::atomic<double> progress { -1.0 };
    std::atomic<int> launches { 0 };

private:
    mutable std::mutex lock;
    juce::StringArray statusTexts;
};

// Records what the link asks of the user interface (on the message thread).
class RecordingListener : public ModuleLinkListener
{
public:
    void linkDialogRequested (const LinkDialog& dialog) override  { dialogs.push_back (dialog); }
    void linkDialogCloseRequested() override                      { ++closeRequests; }
    void linkWasReset() override                                  { ++resets; }
    void linkDownloadCompleted() override                         { ++completions; }

    std::vector<LinkDialog> dialogs;
    int closeRequests = 0, resets = 0, completions = 0;
};

inline juce::MidiMessage toMessage (const FrameBytes& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

