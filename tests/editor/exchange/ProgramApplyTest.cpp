#include "editor/program/ProgramApplyPlan.h"
#include "editor/program/ProgramXml.h"
#include "tests/editor/exchange/EditorOnExchange.h"

#include <map>

namespace
{
juce::String programText (const juce::String& soundName, const juce::String& parameters)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KestalProgramXML>\r\n  <SND Name=\"" + soundName + "\"/>\r\n"
         + parameters + "</KestalProgramXML>\r\n";
}

juce::String hexOf (const ModuleRequest::Frame& frame)
{
    return ::hexOf (*frame);
}

// A second editor on a module of its own, elsewhere: its own ports, emulator and window.
struct SecondDesk
{
    explicit SecondDesk (EmulatedModule module) : emulator (std::move (module)) {}

    LoopbackMidiPorts ports;
    LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL Emulator");
    ModuleEmulator emulator;
    EmulatorOnLoopback attachment { device, emulator };
    std::unique_ptr<juce::DocumentWindow> window = std::make_unique<juce::DocumentWindow> (
        "KestalEditor", juce::Colours::black, juce::DocumentWindow::allButtons);
    std::unique_ptr<MainComponent> editor = [this]
    {
        auto made = std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports));
        window->setContentNonOwned (made.get(), true);
        window->setVisible (true);
        return made;
    }();

    // Connected by itself on its own running timer, and known to the service by its module.
    bool awaitConnection()
    {
        const auto machineId = emulator.getModule().deviceInfo[2];
        return pumpUntil ([&]
        {
            const auto& panel = *editor->cloudManager;
            return editor->getLink().getState().syncState == LinkState::running && panel.getDeviceId() == machineId
                && ! panel.isFinding();
        }, stateDeadlineMs);
    }

    bool awaitQuiet()
    {
        return pumpUntil ([this] { return ports.waitUntilDelivered (0) && emulator.isIdle(); });
    }
};
} // namespace

TEST_F (EditorOnExchange, WhileNotConnectedAProgramIsNotAppliedAndTheUserIsTold)
{
    // Before the automatic connection.
    editor->programExchange->ApplyDownloadedProgram (ProgramXml::fileType, programText ("Grand", {}));
    EXPECT_TRUE (dialogShows (ProgramExchange::notConnectedTitle, ProgramExchange::notConnectedText));
    EXPECT_FALSE (editor->loadingDialog.isJobRunning());
}

TEST_F (EditorOnExchange, AppliesAProgramInOneBurstOrSaysWhyNot)
{
    connectByItself();
    const auto module = emulator.getModule();
    const auto& sound = module.sounds[3];
    const auto& volume = module.parameters[0];
    const auto& pan = module.parameters[1];
    ASSERT_EQ (volume.id, "veq_vol");
    ASSERT_EQ (pan.id, "veq_pan");

    const juce::String noFrames;
    // One element more than a program can hold.
    const auto tooLarge = programText (sound.name, juce::String::repeatedString ("<PRM Name=\"veq_vol\" Value=\"5\"/>",
                                                                                ProgramApplyPlan::maxChildren));
    const struct
    {
        const char* what;
        int fileType;
        juce::String content;
        juce::String frames;
        juce::String refusal = ProgramExchange::notAProgramText;
    } rows[] = {
        { "a program", 1,
          programText (sound.name, "  <PRM Name=\"veq_vol\" Value=\"5.7\"/>\r\n  <PRM Name=\"veq_pan\" Value=\"1000\"/>\r\n"),
          hexOf (ModuleRequest::SelectSound (sound.number)) + "|"
              + hexOf (ModuleRequest::ParamValue (ParamValueOp::SetFromProgram, 0, 5)) + "|"
              + hexOf (ModuleRequest::ParamValue (ParamValueOp::SetFromProgram, 1, pan.maxValue)) },
        { "a program of an unknown sound", 1, programText ("No Such Sound", "  <PRM Name=\"veq_vol\" Value=\"9\"/>\r\n"),
          hexOf (ModuleRequest::ParamValue (ParamValueOp::SetFromProgram, 0, 9)) },
        { "another file type", 2, programText (sound.name, {}), noFrames },
        { "nothing", 1, {}, noFrames },
        { "not XML", 1, "Grand veq_vol=5", noFrames },
        { "no sound element", 1, "<KestalProgramXML><PRM Name=\"veq_vol\" Value=\"5\"/></KestalProgramXML>", noFrames },
        { "more elements than a program holds", 1, tooLarge, noFrames, ProgramExchange::tooLargeText },
    };

    for (const auto& row : rows)
    {
        const auto sent = framesSentBy ([&] { editor->programExchange->ApplyDownloadedProgram (row.fileType, row.content); });
        EXPECT_EQ (sent.joinIntoString ("|"), row.frames) << row.what;
        EXPECT_FALSE (editor->loadingDialog.isJobRunning()) << row.what;

        if (row.frames.isEmpty())
        {
            EXPECT_TRUE (dialogShows (ProgramExchange::errorTitle, row.refusal)) << row.what << ": " << dialogText();
            editor->dialogWindow->Close();
            ASSERT_TRUE (pumpUntil ([this] { return ! editor->dialogWindow->isVisible(); }));
        }
        else
        {
            EXPECT_FALSE (editor->dialogWindow->isVisible()) << row.what << ": " << dialogText();
        }
    }
}

namespace
{
// Names as the module may send them: every byte a text of its protocol can carry.
void nameWithEveryByte (EmulatedModule& module)
{
    juce::String bytes;
    for (juce::juce_wchar c = 1; c < 0x80; ++c)
        bytes += juce::String::charToString (c);
    module.sounds[17].name = "Sound " + bytes;
    module.sounds[3].name = "Other " + bytes;
    module.parameters[0].id = "veq_" + bytes;
    module.parameters[1].id = bytes;
    module.parameters[2].id = juce::String::charToString (1);
}

struct ProgramBetweenModules : EditorOnExchange
{
    // Exports the program of this desk's module, uploads it, and downloads and applies it on
    // a second desk whose module is named alike; that module then holds the same program.
    void carryProgram (const std::function<void (EmulatedModule&)>& name)
    {
        // The first module plays a sound of its own; after the download its values change, so
        // only the export's read can know them.
        emulator.editModule ([&name] (EmulatedModule& m)
        {
            name (m);
            m.currentSound[0] = 17;
        });
        connectByItself();
        emulator.editModule ([] (EmulatedModule& m)
        {
            for (size_t i = 0; i < m.parameters.size(); ++i)
                m.parameters[i].value = (int) ((i * 5 + 3) % (size_t) (m.parameters[i].maxValue + 1));
        });

        // Export and upload.
        press (ProgramExchange::uploadButtonID);
        settle();
        tick();
        auto& form = panel().getUploadForm();
        ASSERT_TRUE (panel().isVisible() && form.isVisible());
        form.userName->editor->setText ("Ann", true);
        form.fileDescription->editor->setText ("From the first desk", true);
        testsupport::click (*form.uploadButton);
        ASSERT_TRUE (panelShows ("File uploaded successfully."));
        answer (true);

        // The second module: another machine, another sound, every value another.
        auto second = FactoryModules::standard();
        name (second);
        second.deviceInfo[2] = "5A11-0000-0000-0002";
        second.currentSound = { 3, 3 };
        for (auto& p : second.parameters)
            p.value = p.maxValue - p.value;
        SecondDesk desk (second);
        ASSERT_TRUE (desk.awaitConnection());

        // List, download and apply.
        auto& panelThere = *desk.editor->cloudManager;
        desk.editor->HandleControlChanged ("KE", ProgramExchange::downloadButtonID, 0.0);
        auto& list = panelThere.getDownloadList();
        ASSERT_TRUE (pumpUntil ([&] { return list.table->isVisible() && list.entries.size() == 1; }));
        EXPECT_EQ (list.entries[0].UserName, "Ann");
        list.table->table.selectRow (0);
        testsupport::click (*list.downloadButton);
        ASSERT_TRUE (pumpUntil ([&] { return panelThere.getDialog().isVisible(); }));
        testsupport::click (panelThere.getDialog(), panelThere.getDialog().rightButton.getCentre());
        ASSERT_TRUE (desk.awaitQuiet());

        const auto first = emulator.getModule();
        const auto applied = desk.emulator.getModule();
        EXPECT_EQ (applied.sounds[(size_t) applied.currentSound[0]].name, first.sounds[17].name);
        ASSERT_EQ (applied.parameters.size(), first.parameters.size());
        int differing = 0;
        for (size_t i = 0; i < first.parameters.size(); ++i)
            differing += applied.parameters[i].value != first.parameters[i].value;
        EXPECT_EQ (differing, 0);
        EXPECT_FALSE (desk.editor->dialogWindow->isVisible()) << desk.editor->dialogWindow->getDescription();
    }
};
} // namespace

TEST_F (ProgramBetweenModules, AProgramGoesFromOneModuleThroughTheServiceToAnother)
{
    carryProgram ([] (EmulatedModule&) {});
}

// The export writes a control character as a reference XML forbids; the download reads it.
TEST_F (ProgramBetweenModules, NamesHoldingAnyByteTheModuleSendsGoThroughTheServiceToo)
{
    carryProgram (nameWithEveryByte);
}

// The local web host as started by hand offers a program: the editor lists it, and applying it
// selects its sound and sets every value it names, each a parameter of the emulated module.
// (The editor asks the tests' web host, given the program as the one started by hand holds it.)
TEST_F (EditorOnExchange, TheLocalWebHostStartsWithAProgramTheEditorListsAndApplies)
{
    testsupport::FakeExchangeService byHand (testsupport::FakeExchangeService::StartingStore::asStartedByHand);
    ASSERT_TRUE (byHand.isRunning());
    const auto files = byHand.store()["files"];
    ASSERT_EQ (files.size(), 1);
    const auto& file = files[0];
    EXPECT_EQ (file["ftp"].toString(), juce::String (ProgramXml::fileType));
    const auto program = file["data"].toString();
    fake.addFile ((int) file["id"], ProgramXml::fileType, file["name"], file["notes"], file["user"], file["did"],
                  file["date"], program);

    // Our own fixture's text, read as the test's expectation.
    const auto xml = juce::parseXML (program);
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByName ("SND"), nullptr);
    const auto sound = xml->getChildByName ("SND")->getStringAttribute ("Name");
    std::map<juce::String, int> values;
    for (auto* prm : xml->getChildWithTagNameIterator ("PRM"))
        values[prm->getStringAttribute ("Name")] = prm->getIntAttribute ("Value");
    ASSERT_FALSE (values.empty());

    // Before: every value named is one the module does not hold.
    emulator.editModule ([&values] (EmulatedModule& m)
    {
        for (auto& p : m.parameters)
            if (const auto named = values.find (p.id); named != values.end())
                p.value = named->second == 0 ? 1 : 0;
    });
    connectByItself();
    ASSERT_NE (emulator.getModule().sounds[(size_t) emulator.getModule().currentSound[0]].name, sound);

    press (ProgramExchange::downloadButtonID);
    auto& list = panel().getDownloadList();
    ASSERT_TRUE (pumpUntil ([&] { return list.table->isVisible() && list.entries.size() == 1; }));
    EXPECT_EQ (list.entries[0].FileName, file["name"].toString());
    list.table->table.selectRow (0);
    testsupport::click (*list.downloadButton);
    ASSERT_TRUE (pumpUntil ([&] { return panel().getDialog().isVisible(); }));
    // Yes downloads and applies at once.
    answer (true);
    settle();

    const auto module = emulator.getModule();
    EXPECT_EQ (module.sounds[(size_t) module.currentSound[(size_t) module.activeDsp]].name, sound);
    size_t applied = 0;
    for (const auto& p : module.parameters)
    {
        if (const auto named = values.find (p.id); named != values.end())
        {
            EXPECT_EQ (p.value, named->second) << p.id;
            ++applied;
        }
    }
    EXPECT_EQ (applied, values.size());
    EXPECT_FALSE (editor->dialogWindow->isVisible()) << dialogText();
}
