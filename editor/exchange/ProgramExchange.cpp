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

    restartsLeft = maxReadRestarts;
    xmlExportState = ExportState::reading;
    startExportRead();
}

void ProgramExchange::startExportRead()
{
    // The link opens the progress window for an upload read and closes it at the read's end.
    if (! link.startValueRead (0, link.getState().lastParamIndex, ValueReadPurpose::upload))
    {
        endExport (true);
        return;
    }
    ++exportReadsOut;
}

void ProgramExchange::valueReadEnded (ValueReadPurpose purpose, bool complete)
{
    if (purpose != ValueReadPurpose::upload)
        return;

    exportReadsOut = juce::jmax (0, exportReadsOut - 1);
    // A read that a newer export read replaced: that one decides.
    if (exportReadsOut > 0 || xmlExportState != ExportState::reading)
        return;

    if (complete)
    {
        programXml = ProgramXml::build (link.getData().getProgramSnapshot (link.getState().currentSound));
        xmlExportState = ExportState::ready;
        return;
    }

    const auto& state = link.getState();
    if (state.isConnected && state.syncState == LinkState::running && restartsLeft > 0)
    {
        // Every value again: a program with some values of before is no copy of the preset.
        --restartsLeft;
        startExportRead();
        return;
    }

    // A link that dropped has said so already (disconnection, time-out); a message of ours
    // would replace that one.
    endExport (state.isConnected);
}

void ProgramExchange::endExport (bool tellUser)
{
    xmlExportState = ExportState::none;
    programXml = {};
    if (tellUser)
        dialog.Open (VynDialogWindow::errorType, errorTitle, readFailedText, nullptr);
}

void ProgramExchange::refresh()
{
    if (xmlExportState != ExportState::ready)
        return;

    xmlExportState = ExportState::none;
    const auto presetNames = link.getData().getPresetNames();
    const int preset = link.getState().currentPreset;
    panel.ShowUploadForm (juce::isPositiveAndBelow (preset, presetNames.size()) ? presetNames[preset] : juce::String(),
                          programXml);
    programXml = {};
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
