/*
 * Builds the editor window's content and keeps it in step with the module. The constructor creates
 * the module link from the MIDI ports, then MakeUI builds the scaled layout host, its dialog and
 * overlays, and every page in a fixed order. A timer calls the link's tick, and whenever the tick
 * returns true each entry in `pages` refreshes in list order. The link reports dialogs, resets,
 * finished downloads and the ends of value reads through the listener methods at the end. The
 * exchange panel and the version checks are released first in the destructor.
 */
#include "editor/MainComponent.h"

#include "editor/identity/ComputerFingerprint.h"
#include "exchange/service/WebAddresses.h"
#include "layout/LayoutValues.h"
#include "widgets/Latin1Text.h"

namespace
{
    // Set before the layout is parsed, so the parsed tabs are laid out under a bar of this depth.
    constexpr int tabBarDepth = 50;
    constexpr float dialogScale = 1.5f;
    // The Presets page's overlays leave the page's bottom strip (its buttons) uncovered.
    constexpr int presetsOverlayInset = 160;
    const juce::Colour dialogAccent { 0xfa303030 };

    // The layout description that MakeUI parses, taken from the embedded resource.
    juce::String embeddedLayoutText()
    {
        const auto resource = LayoutValues::findResource ("KestalEditor.xml");
        return latin1TextUpToNul (resource.data, resource.size);
    }

    // How each global reaches the Globals page: its control and the value it is shown as.
    struct GlobalControl
    {
        int type;
        const char* controlID;
        // Turns a value the module stores into the value its control shows.
        double (*shown) (int value);
    };

    // Tuning 10 shows as 440; a volume toggle shows 1.0 for a value of 0 or below and 0.0 for any
    // positive value.
    const GlobalControl globalControls[] = {
        { 0, "sld_Tuning",         [] (int v) { return v + 430.0; } },
        { 1, "sld_DSP1_Channel",   [] (int v) { return (double) v; } },
        { 2, "sld_DSP2_Channel",   [] (int v) { return (double) v; } },
        { 3, "toggle_DSP1_Volume", [] (int v) { return v <= 0 ? 1.0 : 0.0; } },
        { 4, "toggle_DSP2_Volume", [] (int v) { return v <= 0 ? 1.0 : 0.0; } },
    };
}

const juce::String MainComponent::editorVersion { KESTAL_EDITOR_VERSION };

// `link` is built from `*midiPorts`, so `midiPorts` must stay declared before `link` for the
// pointer to be set when the link is made.
MainComponent::MainComponent (std::unique_ptr<MidiPorts> ports)
    : firmwareUpdateUrl (WebAddresses::forThisRun().firmwareVersionUrl),
      editorUpdateUrl (WebAddresses::forThisRun().editorVersionUrl),
      midiPorts (std::move (ports)),
      link (*midiPorts, loadingDialog, *this)
{
    openGL.attachTo (*this);
    // The focus rule hears of the progress window before that window takes the keyboard.
    loadingDialog.beforeWindowTakesKeyboard = [this] { keyboardFocusRule.keyboardLeavesWindow(); };

    addKeyListener (this);
    setWantsKeyboardFocus (true);
    // Sets the window to the layout's own size. resized runs here while mainUI is still null.
    setSize (layoutWidth, layoutHeight);

    MakeUI();
    // After MakeUI: a stored keyboard input selects its item in the bottom bar.
    globalOptions->applyStoredSettings();

    // Started at once. Its result reaches ShowEditorUpdateResult, which opens a dialog only when a
    // newer version exists.
    editorUpdateCheck = std::make_unique<AsyncCheckUpdate> (editorUpdateUrl, editorVersion, "Kestal Editor");
    editorUpdateCheck->onDone = [this] (int status, juce::String message) { ShowEditorUpdateResult (status, message); };

    startTimer (tickMs);
    // The SafePointer turns the delayed call into nothing if the window is deleted within the
    // delay.
    juce::Timer::callAfterDelay (autoConnectDelayMs, [safe = juce::Component::SafePointer<MainComponent> (this)]
    {
        if (safe != nullptr)
            safe->StartAutoConnect();
    });
}

MainComponent::~MainComponent()
{
    // Stopped first, so no tick touches pages while they are released.
    stopTimer();
    globalOptions->getSettingsFile().saveIfNeeded();
    removeKeyListener (this);
    // The version checks and the exchange panel first: each cancels its requests and waits
    // for its threads, so no result arrives afterwards. Then the members go in reverse
    // order: the pages, then the link, which closes the ports (so no reply is handled from
    // then on), then the progress window, the layout host and the OpenGL context.
    editorUpdateCheck.reset();
    firmwareUpdateCheck.reset();
    programExchange.reset();
    cloudManager.reset();
}

void MainComponent::MakeUI()
{
    mainUI = std::make_unique<PluginUI>();
    addAndMakeVisible (*mainUI);
    mainUI->tabs->setTabBarDepth (tabBarDepth);
    mainUI->ParseXmlUI (embeddedLayoutText());

    dialogWindow = std::make_unique<VynDialogWindow> (false, true);
    // The dialog is a child of the layout host, so this 1.5 scale stacks on the host's own scale.
    dialogWindow->setTransform (juce::AffineTransform::scale (dialogScale));
    dialogWindow->setColour (juce::AlertWindow::backgroundColourId, dialogAccent);
    mainUI->addChildComponent (*dialogWindow);

    bottomBar = std::make_unique<BottomBar> (*mainUI, getWidth(), getHeight(), link, midiPorts->getAvailableInputs());
    // Needs the bottom bar's keyboard input box, so the bar must exist first.
    globalOptions = std::make_unique<GlobalOptions> (*midiPorts, link, *bottomBar->keyboardInputCombo, *dialogWindow);
    bottomBar->onKeyboardInputChanged = [this] { globalOptions->HandleKeyboardInputChanged(); };

    // Above the bottom bar, which it covers when shown.
    fileExplorer = std::make_unique<VynKestalFileExplorer>();
    mainUI->addChildComponent (*fileExplorer);
    fileExplorer->setBounds (mainUI->getLocalBounds());
    usbFileOperations = std::make_unique<UsbFileOperations> (*fileExplorer, *dialogWindow, link);

    // A label or table whose ID the layout lacks comes back as null. Every later write checks for
    // that.
    engineNameLabel = mainUI->getLabelByID ("lbl_EngineName");
    versionLabel = mainUI->getLabelByID ("lbl_VersionString");
    machineIdLabel = mainUI->getLabelByID ("lbl_Information1");
    freeMemoryLabel = mainUI->getLabelByID ("lbl_Information2");
    midiMapTable = mainUI->getTableByID ("table_MidiMap");

    storePresetForm = std::make_unique<StorePresetForm> (*mainUI, link, *dialogWindow);
    storePresetForm->addControlRoutes (controlRoutes);

    // Identified by this computer's fingerprint until refreshDeviceInformation hands it the
    // module's machine ID.
    cloudManager = std::make_unique<CloudManager> (ComputerFingerprint::compute());
    // Without a Presets tab the panel is never parented and stays hidden.
    if (auto* presets = mainUI->tabs->getTabContentComponentByTabName (PresetPage::tabName))
    {
        presets->addChildComponent (*cloudManager);
        // The panel leaves the page's bottom 160 px uncovered: a 700 px page gives a 540 px panel.
        // jmax keeps a page shorter than 160 at height 0.
        cloudManager->setBounds (presets->getBounds().withHeight (juce::jmax (0, presets->getHeight() - presetsOverlayInset)));
    }
    // Needs the panel and the routes, which already hold the store form's rows, so it comes after
    // both.
    programExchange = std::make_unique<ProgramExchange> (link, loadingDialog, *dialogWindow, *cloudManager, controlRoutes);
    cloudManager->onFileDownloaded = [this] (int fileType, juce::String content)
    {
        programExchange->ApplyDownloadedProgram (fileType, content);
    };

    mainUI->onValueChanged = [this] (const juce::String& productCode, const juce::String& controlID, double value)
    {
        HandleControlChanged (productCode, controlID, value);
    };
    mainUI->onTabChanged = [this] (int tabIndex, const juce::String& tabName) { HandleTabChanged (tabIndex, tabName); };

    // In the layout host, like the explorer: it takes the host's scale and centring at every
    // window size. It lies above every control, so none under it takes a click, and just
    // below the explorer, which stays the topmost.
    valueEntry = std::make_unique<MobileStyleTextEditor> (0, juce::String());
    // Inserted at the explorer's index, which pushes the explorer up by one and keeps it topmost.
    mainUI->addChildComponent (*valueEntry, mainUI->getIndexOfChildComponent (fileExplorer.get()));
    valueEntry->setBounds (mainUI->getLocalBounds());

    // makePages replaces `pages` wholesale, so the exchange is appended after it. This makes it
    // the last entry refreshed on each tick, after the device information step.
    makePages();
    pages.push_back (programExchange.get());
    resized();
}

// Creates the pages in dependency order. Parameter pages need the value entry and the engine
// label, and the globals controls need the MIDI map page.
void MainComponent::makePages()
{
    presetPage = std::make_unique<PresetPage> (*mainUI, link);
    soundPage = std::make_unique<SoundPage> (*mainUI, link, vocabulary);
    parameterPages = std::make_unique<ParameterPages> (*mainUI, link, vocabulary, *valueEntry, engineNameLabel);
    soundPage->onCurrentSoundShown = [this] { parameterPages->followCurrentSound(); };
    midiMapPage = std::make_unique<MidiMapPage> (midiMapTable, link, vocabulary, loadingDialog);
    presetControls = std::make_unique<PresetControls> (controlRoutes, link, *dialogWindow);
    globalsControls = std::make_unique<GlobalsControls> (controlRoutes, link, *dialogWindow, *mainUI, *midiMapPage);
    storePresetForm->onPresetStored = [this] (int preset, const juce::String& name, const juce::String& description)
    {
        presetPage->ShowPresetTexts (preset, name, description);
    };
    // This order is the refresh order of every tick.
    pages = { presetPage.get(), soundPage.get(), parameterPages.get(), midiMapPage.get(), bottomBar.get(),
              &deviceInformation, storePresetForm.get(), usbFileOperations.get() };

    // The pages of data already held; at the one call from the constructor there is none.
    const auto& data = link.getData();
    // Each list is filled only when the link already holds its data.
    if (data.getNumPresetNames() > 0)
        FillPresetList();
    if (data.getNumSounds() > 0)
        FillSoundList();
    if (data.getNumParameters() > 0)
    {
        MakeEffectParameters();
        FillMidiMapTable();
    }
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void MainComponent::resized()
{
    // Also reached from setSize in the constructor, before MakeUI has made the host.
    if (mainUI == nullptr)
        return;

    // Keeps the aspect ratio. A 720×920 window gives min(0.5, 1.0) = 0.5, and the host is then
    // centred.
    const float scale = juce::jmin ((float) getWidth() / (float) layoutWidth, (float) getHeight() / (float) layoutHeight);
    mainUI->setTransform (juce::AffineTransform::scale (scale));
    mainUI->centreWithSize (mainUI->getWidth(), mainUI->getHeight());
}

bool MainComponent::keyPressed (const juce::KeyPress&, juce::Component*)
{
    // Returning true consumes every key that reaches this listener.
    return true;
}

std::unique_ptr<juce::ComponentTraverser> MainComponent::createKeyboardFocusTraverser()
{
    return keyboardFocusRule.createTraverser();
}

void MainComponent::focusOfChildComponentChanged (FocusChangeType)
{
    keyboardFocusRule.focusOfRootChanged();
}

//==============================================================================
void MainComponent::StartAutoConnect()
{
    SyncStart();
}

void MainComponent::SyncStart()
{
    link.SyncStart();
}

void MainComponent::ResetAll()
{
    link.ResetAll();
}

void MainComponent::HandleControlChanged (const juce::String&, const juce::String& controlID, double value)
{
    // While unconnected a control change is dropped, and no route runs.
    if (link.getState().isConnected)
        controlRoutes.route (controlID, value);
}

void MainComponent::HandleTabChanged (int tabIndex, const juce::String& tabName)
{
    currentTab = tabIndex;
    // Only these two tab names count as parameter pages for the link. Any other tab is `other`.
    link.setShownPage (tabName == "Edit Engine"    ? LinkAccess::ShownPage::engineParameters
                       : tabName == "Edit Effects" ? LinkAccess::ShownPage::effectParameters
                                                   : LinkAccess::ShownPage::other);
    for (auto* page : pages)
        page->tabShown (tabIndex, tabName);
}

void MainComponent::timerCallback()
{
    // A tick that returns false leaves every page as it is.
    if (! link.tick())
        return;

    for (auto* page : pages)
        page->refresh();
}

void MainComponent::refreshDeviceInformation()
{
    const auto& data = link.getData();
    const auto version = data.getDeviceInfo (ModuleData::versionItem);
    const auto machineId = data.getDeviceInfo (ModuleData::machineIdItem);
    const auto freeMemory = data.getDeviceInfo (ModuleData::freeMemoryItem);

    // Waits until all three items are known. A version equal to the label's text means they were
    // already shown, so the exchange is not given the same ID again.
    if (version.isEmpty() || machineId.isEmpty() || freeMemory.isEmpty()
        || versionLabel == nullptr || versionLabel->getText() == version)
        return;

    versionLabel->setText (version, juce::dontSendNotification);
    if (machineIdLabel != nullptr)
        machineIdLabel->setText ("Unique Machine ID: " + machineId, juce::dontSendNotification);
    if (freeMemoryLabel != nullptr)
        freeMemoryLabel->setText ("Free sample memory: " + freeMemory, juce::dontSendNotification);

    // The exchange knows this editor by the module's machine ID from now on.
    cloudManager->setDeviceId (machineId);
}

void MainComponent::checkFirmwareVersion()
{
    const auto firmwareVersion = link.takeFirmwareVersion();
    // An empty result means the link has no new firmware version to judge.
    if (firmwareVersion.isEmpty())
        return;

    // Replacing a check cancels it: only the newest version reported is judged.
    firmwareUpdateCheck = std::make_unique<AsyncCheckUpdate> (firmwareUpdateUrl, firmwareVersion, "Kestal Firmware");
    firmwareUpdateCheck->onDone = [this] (int status, juce::String message) { ShowFirmwareUpdateResult (status, message); };
}

void MainComponent::ShowEditorUpdateResult (int status, juce::String message)
{
    showNewerVersion ("EDITOR UPDATE", status, message);
}

void MainComponent::ShowFirmwareUpdateResult (int status, juce::String message)
{
    showNewerVersion ("FIRMWARE UPDATE", status, message);
}

void MainComponent::showNewerVersion (const juce::String& title, int status, const juce::String& message)
{
    // A failed check or an up-to-date version says nothing.
    if (status == VersionCheck::newerAvailable)
        dialogWindow->Open (VynDialogWindow::messageType, title, message, nullptr);
}

void MainComponent::applyGlobals()
{
    // Each global is matched by its type against the table. A type with no row changes nothing,
    // and tuning 10 shows as 440.
    for (const auto& global : link.getData().getGlobals())
        for (const auto& control : globalControls)
            if (control.type == global.type)
                mainUI->Update (control.controlID, control.shown (global.value));
}

//==============================================================================
void MainComponent::linkDialogRequested (const LinkDialog& dialog)
{
    dialogWindow->Open (dialog.type, dialog.title, dialog.text, nullptr);
}

void MainComponent::linkDialogCloseRequested()
{
    dialogWindow->Close();
}

void MainComponent::linkWasReset()
{
    // Cleared so that no values from before the reset remain on show.
    for (auto* label : { versionLabel, machineIdLabel, freeMemoryLabel, engineNameLabel })
        if (label != nullptr)
            label->setText ({}, juce::dontSendNotification);
    for (auto* page : pages)
        page->linkWasReset();
}

void MainComponent::linkDownloadCompleted()
{
    // Pages first, then the globals written over the layout controls.
    for (auto* page : pages)
        page->downloadCompleted();
    applyGlobals();
}

void MainComponent::linkValueReadEnded (ValueReadPurpose purpose, bool complete)
{
    // Checked because the exchange is released early in the destructor.
    if (programExchange != nullptr)
        programExchange->valueReadEnded (purpose, complete);
}
