#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>

// Where the keyboard focus may rest in a window whose controls the mouse works. JUCE's buttons
// click on Return, a combo box opens on it and a list acts on its selected row: a control that
// kept the focus after a click, or was handed it when a dialog or form closed, took a Return
// typed much later (for a dialog, a form, or nothing at all) as a click of its own.
//
// So no control the mouse works takes the focus: no button (toggles and tabs are buttons too),
// combo box, list, label (a list's cells; one that edits hands the focus to its editor) or
// viewport (the slide selectors, the scrolling pages and lists). That holds for every
// component below the root, there now or added later. The focus that must move on (what held
// it was hidden or went away) goes only to a text editor that takes typed text, or else to the
// root, which must want the focus and swallow what it is not meant for. Text editors, the
// message dialog and everything else keep the framework's behaviour.
class KeyboardFocusRule : private juce::ComponentListener
{
public:
    explicit KeyboardFocusRule (juce::Component& root);
    ~KeyboardFocusRule() override;

    // For the root's createKeyboardFocusTraverser: a traverser that finds only what takes
    // typed text, so the framework hands the focus that moves on to nothing else (and,
    // finding nothing, to the root).
    static std::unique_ptr<juce::ComponentTraverser> createTraverser();

private:
    void follow (juce::Component& component);
    void followNewChildrenOf (juce::Component& parent);

    void componentChildrenChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

    // Every component the rule follows, with its number of children when last looked at.
    std::unordered_map<juce::Component*, int> followed;

    JUCE_DECLARE_NON_COPYABLE (KeyboardFocusRule)
};
