#include "editor/exchange/ProgramExchange.h"
#include "editor/program/ProgramApplyPlan.h"
#include "editor/program/ProgramXml.h"

ProgramExchange::ProgramExchange (LinkAccess& l, ProgressSink& p, VynDialogWindow& d, CloudManager& c,
                                  ControlRoutes& routes)
    : link (l), progress (p), dialog (d), panel (c)
{
    routes.add (uploadButtonID, [this] (double) { StartExport(); });
    routes.add (downloadButtonID, [this] (double) { panel.ShowDownloadList(); });
}

//==============================================================================
void ProgramExchange::StartExport()
{
    const auto& state = link.getState();
    if (! state.isConnected || state.syncState != LinkState::running)
        return;

    // A program is the copy of one preset: with none current there is nothing to name it by.
    if (state.currentPreset() == LinkState::none)
        return showNotPossible (dialog, noPresetToUploadText);

    restartsLeft = maxReadRestarts;
    presetRestartsLeft = maxPresetRestarts;
    xmlExportState = ExportState::reading;
    startExportRead();
}

void ProgramExchange::startExportRead()
{
    readFor = link.getState().presetSelection.load();
    // The link opens the progress window for an upload read and closes it at the read's end.
    if (! link.startValueRead (0, link.getState().lastParamIndex, ValueReadPurpose::upload))
    {
        endExport (readFailedText);
        return;
    }
    ++exportReadsOut;
}

bool ProgramExchange::readIsOfCurrentPreset() const
{
    return readFor.preset != LinkState::none && link.getState().presetSelection.load().changes == readFor.changes;
}

void ProgramExchange::restartForPresetNow()
{
    // The module plays another preset than the one the read began with (a DSP or preset
    // changed, on the module or here): the values read so far belong to that one, so the
    // whole read starts again, once the module has said what it plays now.
    if (link.getState().currentPreset() == LinkState::none)
        return;

    if (presetRestartsLeft <= 0)
    {
        // Told once the read out has ended, so its window does not stay over the message.
        if (exportReadsOut == 0)
            endExport (presetChangedText);
        return;
    }

    --presetRestartsLeft;
    startExportRead();
}

void ProgramExchange::valueReadEnded (ValueReadPurpose purpose, bool complete)
{
    if (purpose != ValueReadPurpose::upload)
        return;

    exportReadsOut = juce::jmax (0, exportReadsOut - 1);
    // A read that a newer export read replaced: that one decides.
    if (exportReadsOut > 0 || xmlExportState != ExportState::reading)
        return;

    const auto& state = link.getState();
    if (! state.isConnected)
    {
        // A link that dropped has said so already (disconnection, time-out); a message of
        // ours would replace that one.
        endExport ({});
        return;
    }

    const bool running = state.syncState == LinkState::running;
    if (! readIsOfCurrentPreset() && running)
    {
        // At once when the module has said what it plays now, otherwise on a later tick.
        restartForPresetNow();
        return;
    }

    if (complete && readIsOfCurrentPreset())
    {
        // The preset the read began with is still current: the program and its name are its own.
        programXml = ProgramXml::build (link.getData().getProgramSnapshot (state.currentSound));
        programName = link.getData().getPresetNames()[readFor.preset];
        xmlExportState = ExportState::ready;
        return;
    }

    if (running && restartsLeft > 0)
    {
        // Every value again: a program with some values of before is no copy of the preset.
        --restartsLeft;
        startExportRead();
        return;
    }

    endExport (readFailedText);
}

void ProgramExchange::endExport (const juce::String& why)
{
    xmlExportState = ExportState::none;
    programXml = {};
    programName = {};
    presetWaitTicks = 0;
    if (why.isNotEmpty())
        dialog.Open (VynDialogWindow::errorType, errorTitle, why, nullptr);
}

void ProgramExchange::followPresetDuringExport()
{
    const auto& state = link.getState();
    if (xmlExportState != ExportState::reading || readIsOfCurrentPreset()
        || ! state.isConnected || state.syncState != LinkState::running)
    {
        presetWaitTicks = 0;
        return;
    }

    if (state.currentPreset() != LinkState::none)
    {
        presetWaitTicks = 0;
        restartForPresetNow();
        return;
    }

    // No read is out while the module has not said what it plays; the link asks it in time.
    // Should it never say, the export ends rather than wait on for good.
    if (exportReadsOut == 0 && ++presetWaitTicks > maxPresetWaitTicks)
        endExport (presetChangedText);
}

void ProgramExchange::refresh()
{
    followPresetDuringExport();

    if (xmlExportState != ExportState::ready)
        return;

    xmlExportState = ExportState::none;
    panel.ShowUploadForm (programName, programXml);
    programXml = {};
    programName = {};
}

//==============================================================================
void ProgramExchange::ApplyDownloadedProgram (int fileType, const juce::String& content)
{
    const auto& data = link.getData();
    std::optional<ProgramApplyPlan> plan;
    auto refusal = ProgramApplyPlan::Refusal::notAProgram;
    if (fileType == ProgramXml::fileType && content.isNotEmpty())
        plan = ProgramApplyPlan::make (content, data.getSoundList(), data.getParameters(), &refusal);

    if (! plan.has_value())
    {
        dialog.Open (VynDialogWindow::errorType, errorTitle,
                     refusal == ProgramApplyPlan::Refusal::tooLarge ? tooLargeText : notAProgramText, nullptr);
        return;
    }
    if (! link.getState().isConnected)
    {
        dialog.Open (VynDialogWindow::errorType, notConnectedTitle, notConnectedText, nullptr);
        return;
    }

    // The frames go out back to back; the module's reports bring the pages up to date.
    const auto job = progress.beginJob (settingStatus);
    link.sendRequest (plan->selectSound);
    for (const auto& step : plan->steps)
    {
        link.sendRequest (step.frame);
        progress.setJobProgress (job, step.child / (double) plan->numChildren);
    }
    progress.endJob (job);
}
