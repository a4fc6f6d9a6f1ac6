#pragma once

#include "exchange/service/WebAddresses.h"
#include "tests/editor/EditorOnEmulator.h"
#include "tests/support/FakeExchangeService.h"

// The fake web host, reset before anything of the test asks it something.
struct FreshFakeWebHost
{
    FreshFakeWebHost() { fake.reset(); }
    ~FreshFakeWebHost() { fake.releaseStalls(); }

    testsupport::FakeExchangeService& fake = testsupport::FakeExchangeService::shared();
};

// The editor against the emulator and the fake web host (see FakeWebHostEnvironment).
struct EditorOnExchange : FreshFakeWebHost, EditorOnEmulator
{
    CloudManager& panel() { return *editor->cloudManager; }

    bool dialogShows (const juce::String& title, const juce::String& text)
    {
        return pumpUntil ([&] { return editor->dialogWindow->isVisible() && dialogText() == "Alert window: " + title + "Text: " + text; });
    }

    juce::String dialogText() { return editor->dialogWindow->getDescription(); }

    void press (const juce::String& controlID) { editor->HandleControlChanged ("KE", controlID, 0.0); }

    // Whether the fake has had a request whose target or body contains the text.
    bool fakeReceived (const juce::String& text)
    {
        for (const auto& request : fake.requests())
            if (request.target.contains (text) || request.body.contains (text))
                return true;
        return false;
    }

    // The message for a newer version, naming the fake as the place to learn more.
    juce::String newerVersionText (const juce::String& version, const juce::String& product)
    {
        return "New update available (version: " + version + ") for " + product + ".\n\nPlease visit "
             + WebAddresses::fromBase (fake.webBase()).hostName + " to learn more.";
    }

    // The covering dialog of the panel: a click on YES, or elsewhere.
    void answer (bool yes)
    {
        auto& dialog = panel().getDialog();
        testsupport::click (dialog, yes ? dialog.rightButton.getCentre() : juce::Point<int> (2, 2));
    }

    bool panelShows (const juce::String& text)
    {
        return pumpUntil ([&] { return panel().getDialog().isVisible() && panel().getDialog().message == text; });
    }
};
