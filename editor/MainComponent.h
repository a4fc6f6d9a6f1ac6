#pragma once

#include "editor/BottomBar.h"
#include "editor/GlobalOptions.h"
#include "editor/files/UsbFileOperations.h"
#include "editor/files/VynKestalFileExplorer.h"
#include "editor/LoadingProgressDialog.h"
#include "editor/exchange/ProgramExchange.h"
#include "editor/link/ModuleLink.h"
#include "editor/midi/VirtualMidiPorts.h"
#include "editor/pages/ControlRoutes.h"
#include "editor/pages/GlobalsControls.h"
#include "editor/pages/MidiMapPage.h"
#include "editor/pages/ParameterPages.h"
#include "editor/pages/PresetControls.h"
#include "editor/pages/PresetPage.h"
#include "editor/pages/SoundPage.h"
#include "editor/pages/StorePresetForm.h"
#include "editor/vocabulary/ModuleVocabulary.h"
#include "exchange/CloudManager.h"
#include "exchange/service/AsyncCheckUpdate.h"
#include "layout/PluginUI.h"
#include "widgets/KeyboardFocusRule.h"
#include "widgets/OpenGLWhereOffered.h"
#include "widgets/QueuedWindowEvents.h"
#include "widgets/ScreenChangeClickGuard.h"
#include "widgets/VynDialogWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

// The editor window's content and composition root: builds the user interface, owns the
// link to the module and the progress window, and on its 50 ms tick lets the link move
// its state machine on, then lets every page bring itself up to date from what the link
// holds. The link (ports, data, dispatcher) lives in ModuleLink, which needs no window;
// the pages, the bottom bar and the handlers are classes of their own (EditorPage), and
// the layout's value callback reaches them through the control routes.
class MainComponent : public juce::Component,
                      public juce::Timer,
                      public juce::KeyListener,
                      private ModuleLinkListener
{
public:
    using ParamSpecsStruct = ::ParamSpecsStruct;
    using SoundSpecsStruct = ::SoundSpecsStruct;
    using GlobalStruct = ::GlobalStruct;

    static constexpr int layoutWidth = 1440;
    static constexpr int layoutHeight = 920;
    static constexpr int tickMs = ModuleLink::tickMs;
    static constexpr int autoConnectDelayMs = 1000;
    // The version the editor's update check compares with.
    static const juce::String editorVersion;

    // The ports are the editor's own (the system's and any virtual cable) unless a test
    // hands in others.
    explicit MainComponent (std::unique_ptr<MidiPorts> ports = createEditorMidiPorts());
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    // The focus that moves on (what held it closed) finds only the text entry the user aims
    // at, else this component, which swallows every key.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    // The keyboard back from another window goes only to a text entry the user aims at.
    void focusOfChildComponentChanged (FocusChangeType cause) override;

    void SyncStart();
    void ResetAll();
    void MakeUI();
    void FillPresetList()       { presetPage->FillPresetList(); }
    void FillSoundList()        { soundPage->FillSoundList(); }
    void MakeSynthParameters()  { parameterPages->MakeSynthParameters(); }
    void MakeEffectParameters() { parameterPages->MakeEffectParameters(); }
    void FillMidiMapTable()     { midiMapPage->FillMidiMapTable(); }
    // Applies and stores one setting (the settings file and the keyboard input: GlobalOptions).
    void SetGlobalOption (const juce::String& key, const juce::String& value)  { globalOptions->SetGlobalOption (key, value); }

    // The layout's value and tab callbacks.
    void HandleControlChanged (const juce::String& productCode, const juce::String& controlID, double value);
    void HandleTabChanged (int tabIndex, const juce::String& tabName);

    // What the pages and handlers reach the link through.
    LinkAccess& getLink() noexcept      { return link; }

    // The results of the two version checks: status 1 (a newer version) opens the dialog.
    void ShowEditorUpdateResult (int status, juce::String message);
    void ShowFirmwareUpdateResult (int status, juce::String message);

    const juce::String firmwareUpdateUrl;
    const juce::String editorUpdateUrl;
    OpenGLWhereOffered openGL;
    // No control of the window takes the keyboard focus, a text entry keeps it only while the
    // user aims at it, and a held key acts once. Made before everything it covers, and so gone
    // after it.
    KeyboardFocusRule keyboardFocusRule { *this };
    // A press on what a closing dialog, list, form or overlay uncovered, or on one that
    // appeared, acts only after the double-click interval. Made before everything it covers, too.
    ScreenChangeClickGuard screenChangeClickGuard { *this };
    // The window system's events are handled when they come.
    QueuedWindowEvents queuedWindowEvents;
    std::unique_ptr<PluginUI> mainUI;

private:
    void showNewerVersion (const juce::String& title, int status, const juce::String& message);
    void linkDialogRequested (const LinkDialog& dialog) override;
    void linkDialogCloseRequested() override;
    void linkWasReset() override;
    void linkDownloadCompleted() override;
    void linkValueReadEnded (ValueReadPurpose purpose, bool complete) override;

    void StartAutoConnect();
    void makePages();
    void applyGlobals();
    void refreshDeviceInformation();
    void checkFirmwareVersion();

public:
    // Declared before the link, so that the ports are closed before it goes.
    LoadingProgressDialog loadingDialog;

private:
    std::unique_ptr<MidiPorts> midiPorts;
    ModuleLink link;

public:
    const ModuleVocabulary vocabulary;
    std::unique_ptr<VynDialogWindow> dialogWindow;
    std::unique_ptr<BottomBar> bottomBar;
    // The settings and the keyboard input they name; the input closes before the link goes.
    std::unique_ptr<GlobalOptions> globalOptions;
    std::unique_ptr<VynKestalFileExplorer> fileExplorer;
    std::unique_ptr<UsbFileOperations> usbFileOperations;
    std::unique_ptr<StorePresetForm> storePresetForm;
    // The numeric value entry of the parameter pages: over the whole layout, scaled with it.
    std::unique_ptr<MobileStyleTextEditor> valueEntry;
    std::unique_ptr<PresetPage> presetPage;
    std::unique_ptr<SoundPage> soundPage;
    std::unique_ptr<ParameterPages> parameterPages;
    std::unique_ptr<MidiMapPage> midiMapPage;
    std::unique_ptr<PresetControls> presetControls;
    std::unique_ptr<GlobalsControls> globalsControls;

    // Layout labels the editor writes into, owned by the layout host.
    juce::Label* engineNameLabel = nullptr;
    juce::Label* versionLabel = nullptr;
    juce::Label* machineIdLabel = nullptr;
    juce::Label* freeMemoryLabel = nullptr;
    VynTableList* midiMapTable = nullptr;

    // Every control of the layout that some page or handler acts on, by control ID.
    ControlRoutes controlRoutes;
    // The selected tab's index in the layout's order (2 is "Edit Engine", 3 "Edit Effects").
    int currentTab = 0;

private:
    // The device information and the firmware check as a step of the tick, after the marks
    // and before the hand-overs: a new machine ID sets the exchange panel up anew (its new
    // pages keep what the old ones showed), and an upload form handed over on the same tick
    // then opens on the new pages.
    struct DeviceInformationStep : EditorPage
    {
        explicit DeviceInformationStep (MainComponent& o) : owner (o) {}
        void refresh() override  { owner.refreshDeviceInformation(); owner.checkFirmwareVersion(); }
        MainComponent& owner;
    };
    DeviceInformationStep deviceInformation { *this };

    // What follows the link, in the order the tick refreshes it.
    std::vector<EditorPage*> pages;

public:
    // The exchange panel on the Presets page, the program export and apply behind its
    // buttons, and the version checks: their threads go before anything else does.
    std::unique_ptr<CloudManager> cloudManager;
    std::unique_ptr<ProgramExchange> programExchange;
    std::unique_ptr<AsyncCheckUpdate> firmwareUpdateCheck;
    std::unique_ptr<AsyncCheckUpdate> editorUpdateCheck;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
